// The console program against what its work must cost at the least: a 10 000-point F0 sweep to
// csv, every value in full, and a 100 001-point Touchstone file, each against a plain loop over
// the same calc/ calls writing with std::to_chars; and its start as a process against a C++
// int main() {}. Ratios are printed at the end of the run.
#include "bench/in_turn.h"
#include "calc/element_synthesis.h"
#include "calc/exports.h"
#include "calc/two_port.h"
#include "cli/program.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

void run_cli(std::vector<const char*> argv) {
    std::ostringstream out, err;
    if (halvern::cli::run(argv, out, err) != 0) {
        std::fprintf(stderr, "halvern-cli failed: %s", err.str().c_str());
        std::exit(1);
    }
    benchmark::DoNotOptimize(out.str().data());
}

double seconds_of(void (*work)()) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void paired(benchmark::State& state, void (*program)(), void (*floor)()) {
    halvern::bench::measure_in_turn(
        state, [&] { return seconds_of(program); }, {"program_ms", 1e3},
        [&] { return seconds_of(floor); }, {"floor_ms", 1e3});
}

void append(std::string& out, double value) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// In full, without an exponent, as csv writes every value.
void append_plain(std::string& out, double value) {
    char digits[400];
    out.append(digits,
               std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr);
}

// F0 from 0.001 to 10 GHz in steps of 0.001 at Z0 50 ohms: 10 000 rows of 14 columns.
void sweep_floor() {
    {
        std::string csv;
        for (const auto& about : halvern::calc::field_table) {
            csv += about.quantity;
            csv += '_';
            csv += about.unit;
            csv += about.field == halvern::calc::field_table.back().field ? '\n' : ',';
        }
        csv.reserve(10'000 * 256);
        for (int i = 0; i < 10'000; ++i) {
            const double f0 = 0.001 + 0.001 * i;
            const auto e = *halvern::calc::circuit_elements(50.0, f0);
            csv += "50,";
            append_plain(csv, f0);
            for (const halvern::calc::Field field : halvern::calc::element_fields) {
                csv += ',';
                append_plain(csv, e[field]);
            }
            csv += '\n';
        }
        std::ostringstream out;
        out << csv;
        benchmark::DoNotOptimize(out.str().data());
    }
}

void sweep_cli() {
    run_cli({"halvern-cli", "elements", "--z0", "50", "--f0", "0.001:10:0.001", "--format", "csv"});
}
BENCHMARK_CAPTURE(paired, sweep, sweep_cli, sweep_floor)->Unit(benchmark::kMillisecond);

// The 6th-order pi-T with traps from 0 to 10 GHz at 100 001 frequencies.
void touchstone_floor() {
    const auto e = *halvern::calc::circuit_elements(50.0, 1.88);
    {
        std::string file = "# GHZ S RI R 50\n";
        file.reserve(100'001 * 200);
        const halvern::calc::FrequencyGrid grid{0.0, 10.0, 100'001};
        for (std::size_t i = 0; i < grid.points; ++i) {
            const double ghz = halvern::calc::frequency_at(grid, i);
            const auto s =
                *halvern::calc::s_parameters(halvern::calc::Network::pi6_traps, e, 50.0, ghz);
            append(file, ghz);
            for (const auto& z : {s.s11, s.s21, s.s12, s.s22}) {
                file += ' ';
                append(file, z.real());
                file += ' ';
                append(file, z.imag());
            }
            file += '\n';
        }
        std::ostringstream out;
        out << file;
        benchmark::DoNotOptimize(out.str().data());
    }
}

void touchstone_cli() {
    run_cli({"halvern-cli", "touchstone", "--z0", "50", "--f0", "1.88", "--network", "pi6-traps",
             "--from", "0", "--to", "10", "--points", "100001"});
}
BENCHMARK_CAPTURE(paired, touchstone, touchstone_cli, touchstone_floor)
    ->Unit(benchmark::kMillisecond);

// One start of a program, its output to /dev/null, to its exit.
double start_seconds(const char* program, const char* argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(end - begin).count();
}

// The program's start against the yardstick's, in turn within each iteration.
void cli_start(benchmark::State& state) {
    halvern::bench::measure_in_turn(
        state, [] { return start_seconds(HALVERN_CLI, "--version"); }, {"cli_us", 1e6},
        [] { return start_seconds(HALVERN_EMPTY_MAIN, nullptr); }, {"empty_us", 1e6});
}
BENCHMARK(cli_start)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Keeps each benchmark's ratio (the median of repetitions where there are any) to print them
// once all have run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.counters.count("ratio") &&
                (median || (run.run_type == Run::RT_Iteration && !medians_.count(name))))
                ratios_[name.starts_with("cli_start") ? "start" : name] = run.counters.at("ratio");
            if (run.run_type == Run::RT_Aggregate)
                medians_.insert(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void print_ratios() const {
        const auto line = [&](const char* what, const std::string& name, double target) {
            if (!ratios_.count(name))
                return;
            const double r = ratios_.at(name);
            std::printf("%-34s %6.2fx  (target %.2fx)%s\n", what, r, target,
                        r <= target ? "" : "  OVER");
        };
        std::printf("\n");
        line("10 000-point csv sweep / floor", "paired/sweep", HALVERN_TARGET_CLI_OVER_FLOOR);
        line("100 001-point Touchstone / floor", "paired/touchstone",
             HALVERN_TARGET_CLI_OVER_FLOOR);
        line("halvern-cli start / int main() {}", "start", HALVERN_TARGET_CLI_START_OVER_EMPTY);
    }

private:
    std::map<std::string, double> ratios_;
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
