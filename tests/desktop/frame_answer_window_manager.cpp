// A window manager for one test (frame-answers.sh) that answers _NET_REQUEST_FRAME_EXTENTS
// as a real one may go wrong: late, as on a busy machine, or with extents other than those of
// the frame it then draws (mutter 43 with 2x title bars answers a top of 92 and draws 74). It
// draws no frame: it grants every configure request as asked, and sets the drawn frame's
// _NET_FRAME_EXTENTS on a window as it maps it, so that a test reads the frame's place from
// the window's place and those extents, as for any other window manager.
//
// Usage: halvern_frame_answer_window_manager ANSWER_AFTER_MS "L R T B" (the answer) "L R T B"
//        (the frame drawn)
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Extents = std::array<std::uint32_t, 4>; // left, right, top, bottom

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

bool read_extents(const char* text, Extents& extents) {
    return std::sscanf(text, "%u %u %u %u", &extents[0], &extents[1], &extents[2], &extents[3]) ==
           4;
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

struct Answer {
    xcb_window_t window;
    Clock::time_point due;
};

} // namespace

int main(int argc, char* argv[]) {
    Extents answer{};
    Extents drawn{};
    if (argc != 4 || !read_extents(argv[2], answer) || !read_extents(argv[3], drawn)) {
        std::fputs("usage: halvern_frame_answer_window_manager ANSWER_AFTER_MS \"L R T B\" "
                   "\"L R T B\"\n",
                   stderr);
        return 2;
    }
    const auto answer_after = std::chrono::milliseconds(std::atoi(argv[1]));

    int screen_number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection)) {
        std::fputs("no X server\n", stderr);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t root = screen->root;
    const std::uint32_t events[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                    XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    if (const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, events)));
        error) {
        std::fputs("another window manager is running\n", stderr);
        return 1;
    }

    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported[] = {request, extents};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom(connection, "_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, 2, supported);
    // Named as window managers name themselves, on a window of its own.
    const xcb_window_t check = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t check_atom = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    for (const xcb_window_t on : {root, check})
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, on, check_atom, XCB_ATOM_WINDOW, 32,
                            1, &check);
    xcb_flush(connection);

    const auto set_extents = [&](xcb_window_t window, const Extents& sides) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, extents, XCB_ATOM_CARDINAL,
                            32, 4, sides.data());
    };
    std::vector<Answer> due;
    for (;;) {
        // Answers whose time has come, then the events, waiting no longer than the next answer.
        const auto now = Clock::now();
        for (auto it = due.begin(); it != due.end();)
            if (it->due <= now) {
                set_extents(it->window, answer);
                it = due.erase(it);
            } else {
                ++it;
            }
        xcb_flush(connection);
        int timeout = -1; // none due: until an event comes
        for (const Answer& each : due) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(each.due - now).count();
            timeout =
                timeout < 0 ? static_cast<int>(wait) : std::min(timeout, static_cast<int>(wait));
        }
        pollfd connection_fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (!xcb_poll_for_queued_event(connection))
            poll(&connection_fd, 1, timeout);
        while (const std::unique_ptr<xcb_generic_event_t, FreeReply> event{
            xcb_poll_for_event(connection)}) {
            switch (event->response_type & 0x7f) {
            case XCB_CONFIGURE_REQUEST: {
                const auto* asked = reinterpret_cast<xcb_configure_request_event_t*>(event.get());
                std::vector<std::uint32_t> values;
                std::uint16_t mask = 0;
                const auto give = [&](std::uint16_t bit, std::uint32_t value) {
                    if (asked->value_mask & bit) {
                        mask |= bit;
                        values.push_back(value);
                    }
                };
                give(XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(asked->x));
                give(XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(asked->y));
                give(XCB_CONFIG_WINDOW_WIDTH, asked->width);
                give(XCB_CONFIG_WINDOW_HEIGHT, asked->height);
                xcb_configure_window(connection, asked->window, mask, values.data());
                break;
            }
            case XCB_MAP_REQUEST: {
                const auto* asked = reinterpret_cast<xcb_map_request_event_t*>(event.get());
                set_extents(asked->window, drawn);
                xcb_map_window(connection, asked->window);
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event.get());
                if (message->type == request)
                    due.push_back({message->window, Clock::now() + answer_after});
                break;
            }
            default:
                break;
            }
        }
        if (xcb_connection_has_error(connection))
            return 0; // the X server has ended
    }
}
