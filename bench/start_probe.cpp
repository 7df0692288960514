// Start-up as a user sees it: from exec to the program's window mapped on the X server and to
// its first drawing into it, and the program's peak resident memory by then. Runs on the
// display in DISPLAY, which should have no window manager and no other client.
//
//   halvern_start_probe ROUNDS [NAME=]PROGRAM...
//
// Each round starts every program once, one after the other, in an order that rotates from
// round to round so that none is always first after an idle moment; one unmeasured round warms
// the file cache. Prints each program's medians, then the first program against each other one
// as the median of the per-round ratios, so that both sides of a ratio saw the same machine.
// Each line is a kind and key=value pairs:
//
//   start program=NAME mapped=MS drawn=MS peak=KIB cpu=MS
//   ratio program=NAME against=OTHER mapped=MEDIAN:Q1:Q3 drawn=... peak=... cpu=...
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double mapped_ms = 0;
    double drawn_ms = 0;
    double peak_kib = 0;
    double cpu_ms = 0; // user and system time, killed right after its first drawing
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "halvern_start_probe: %s\n", message.c_str());
    std::exit(1);
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// VmHWM: the most the process has ever had resident.
double peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr);
    return 0;
}

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        if (xcb_connection_has_error(connection_.get()))
            fail("cannot open the X display in DISPLAY");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_.get(), &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        damage_notify_ = static_cast<uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        // The extension refuses requests until a client has said which version it speaks.
        std::free(xcb_damage_query_version_reply(
            connection_.get(), xcb_damage_query_version(connection_.get(), 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.get(), root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_.get());
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Start measure(const std::string& program) {
        const auto started = Clock::now();
        const pid_t pid = fork();
        if (pid < 0)
            fail("cannot fork");
        if (pid == 0) {
            if (std::FILE* null = std::fopen("/dev/null", "w"))
                dup2(fileno(null), STDERR_FILENO);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }

        Start start;
        std::set<xcb_window_t> windows;
        std::optional<xcb_window_t> mapped;
        while (start.drawn_ms == 0) {
            auto event = next_event(pid, program);
            const auto type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation, since the program may draw as soon as it is mapped.
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                windows.insert(created->window);
                xcb_damage_create(connection_.get(), xcb_generate_id(connection_.get()),
                                  created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection_.get());
            } else if (type == XCB_MAP_NOTIFY && !mapped) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                if (!map->override_redirect) {
                    start.mapped_ms = ms_since(started);
                    mapped = map->window;
                }
            } else if (type == damage_notify_ && mapped) {
                const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                if (damage->drawable == *mapped)
                    start.drawn_ms = ms_since(started);
            }
        }
        start.peak_kib = peak_kib(pid);
        kill(pid, SIGKILL);
        rusage usage{};
        wait4(pid, nullptr, 0, &usage);
        const auto ms = [](timeval time) {
            return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
        };
        start.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
        wait_until_gone(windows);
        return start;
    }

private:
    struct FreeEvent {
        void operator()(xcb_generic_event_t* event) const { std::free(event); }
    };
    using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

    Event next_event(pid_t pid, const std::string& program) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        for (;;) {
            if (Event event{xcb_poll_for_event(connection_.get())})
                return event;
            if (xcb_connection_has_error(connection_.get()))
                fail("lost the X display");
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                fail(program + " ended before it showed a window (status " +
                     std::to_string(status) + ")");
            if (Clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                fail(program + " showed no window within 30 s");
            }
            pollfd fd{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
            poll(&fd, 1, 100);
        }
    }

    // The next program's windows must not be confused with this one's last events.
    void wait_until_gone(std::set<xcb_window_t>& windows) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!windows.empty() && Clock::now() < deadline) {
            Event event{xcb_poll_for_event(connection_.get())};
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
                poll(&fd, 1, 100);
                continue;
            }
            if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY)
                windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event.get())->window);
        }
        // Let the machine settle alike before every start.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = 0;
    uint8_t damage_notify_ = 0;
};

// The value at fraction q of the sorted values, between neighbours where it falls between them.
double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

double median(std::vector<double> values) {
    return quantile(std::move(values), 0.5);
}

struct Program {
    std::string name;
    std::string path;
};

// NAME=PROGRAM names a program; without a name it goes by its file name.
Program program_from(const std::string& argument) {
    const auto equals = argument.find('=');
    if (equals != std::string::npos)
        return {argument.substr(0, equals), argument.substr(equals + 1)};
    return {argument.substr(argument.find_last_of('/') + 1), argument};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        fail("usage: halvern_start_probe ROUNDS [NAME=]PROGRAM...");
    const int rounds = std::atoi(argv[1]);
    if (rounds < 1)
        fail("ROUNDS must be a whole number above 0");
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i)
        programs.push_back(program_from(argv[i]));
    const std::size_t count = programs.size();

    Display display;
    for (const auto& program : programs)
        display.measure(program.path);

    std::vector<std::vector<Start>> starts(count);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t which = (i + static_cast<std::size_t>(round)) % count;
            starts[which].push_back(display.measure(programs[which].path));
        }

    const auto column = [&](std::size_t which, double Start::*field) {
        std::vector<double> values;
        for (const Start& start : starts[which])
            values.push_back(start.*field);
        return values;
    };
    for (std::size_t which = 0; which < count; ++which)
        std::printf("start program=%s mapped=%.1f drawn=%.1f peak=%.0f cpu=%.1f\n",
                    programs[which].name.c_str(), median(column(which, &Start::mapped_ms)),
                    median(column(which, &Start::drawn_ms)),
                    median(column(which, &Start::peak_kib)), median(column(which, &Start::cpu_ms)));
    for (std::size_t other = 1; other < count; ++other) {
        // The median with the middle half of the rounds around it, as name=median:q1:q3.
        const auto ratio = [&](const char* name, double Start::*field) {
            std::vector<double> ratios;
            for (int round = 0; round < rounds; ++round)
                ratios.push_back(starts[0][static_cast<std::size_t>(round)].*field /
                                 starts[other][static_cast<std::size_t>(round)].*field);
            std::printf(" %s=%.3f:%.3f:%.3f", name, median(ratios), quantile(ratios, 0.25),
                        quantile(ratios, 0.75));
        };
        std::printf("ratio program=%s against=%s", programs[0].name.c_str(),
                    programs[other].name.c_str());
        ratio("mapped", &Start::mapped_ms);
        ratio("drawn", &Start::drawn_ms);
        ratio("peak", &Start::peak_kib);
        ratio("cpu", &Start::cpu_ms);
        std::printf("\n");
    }
}
