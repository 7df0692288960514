// What a click costs against what its work must cost at the least, and what the window costs
// against a bare window of the same controls. Ratios are printed at the end of the run.
#include "bench/bare_window.h"
#include "bench/in_turn.h"
#include "calc/calculations.h"
#include "tests/support/recording_store.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using halvern::calc::Field;

// The click's work with nothing but the arithmetic: read two texts, compute, print twelve
// numbers into one buffer. No field store, no checks, no strings.
void synthesis_floor(benchmark::State& state) {
    const std::string z0_text = "50.0", f0_text = "1.88";
    std::array<char, 12 * 32> out{};
    for (auto _ : state) {
        double z0 = 0, f0 = 0;
        std::from_chars(z0_text.data(), z0_text.data() + z0_text.size(), z0);
        std::from_chars(f0_text.data(), f0_text.data() + f0_text.size(), f0);
        benchmark::DoNotOptimize(z0);
        benchmark::DoNotOptimize(f0);
        constexpr double pi = 3.1415926, s = 0.3826834, c = 0.9238795;
        const double w = 2.0 * pi * f0, cp = 1000.0 / (w * z0), ls = z0 / w;
        const double cpi = cp * s / c, ct = 2 * cp * s * c;
        const double values[] = {cp, ls * 2 * s * c,   cpi,       ls * s / c,
                                 ct, 0.75 * cp,        ls / 3.0,  0.75 * cpi,
                                 ls, ls * c / s / 3.0, 0.75 * ct, ls / c / s / 6.0};
        char* p = out.data();
        for (const double v : values)
            p = std::to_chars(p, out.data() + out.size(), v, std::chars_format::fixed, 2).ptr;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(synthesis_floor);

void recovery_floor(benchmark::State& state) {
    const std::string ls_text = "4.23", cp_text = "1.69";
    std::array<char, 64> out{};
    for (auto _ : state) {
        double ls = 0, cp = 0;
        std::from_chars(ls_text.data(), ls_text.data() + ls_text.size(), ls);
        std::from_chars(cp_text.data(), cp_text.data() + cp_text.size(), cp);
        benchmark::DoNotOptimize(ls);
        benchmark::DoNotOptimize(cp);
        const double f0 = 1.0 / (2 * 3.1415926 * std::sqrt(ls * cp * 0.001));
        const double z0 = std::sqrt(ls * 1000.0 / cp);
        char* p = std::to_chars(out.data(), out.data() + 32, f0, std::chars_format::fixed, 2).ptr;
        std::to_chars(p, out.data() + out.size(), z0, std::chars_format::fixed, 1);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(recovery_floor);

// A click of either button against an in-memory field store: read, convert, compute, format,
// write.
void click(benchmark::State& state, halvern::calc::Calculation calculation) {
    halvern::test_support::RecordingStore store;
    store.record(false);
    const auto run = halvern::calc::info(calculation).run;
    for (auto _ : state) {
        benchmark::DoNotOptimize(run(store));
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(click, synthesis, halvern::calc::Calculation::circuit_elements);
BENCHMARK_CAPTURE(click, recovery, halvern::calc::Calculation::parameters);

// Construction to first paint, the picture and every control drawn.
template <class MakeWindow>
double start_seconds(MakeWindow make) {
    const auto begin = std::chrono::steady_clock::now();
    {
        auto window = make();
        window->show();
        benchmark::DoNotOptimize(window->grab());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

std::unique_ptr<QWidget> make_program_window() {
    return std::make_unique<halvern::ui::MainWindow>([](QWidget*, const QString&) {});
}

// The yardstick keeps the platform's font, as it does in a process of its own: the form's
// fonts are part of what the program's window is measured for.
QFont platform_font;
std::unique_ptr<QWidget> make_bare_window() {
    return halvern::bench::make_bare_window(&platform_font);
}

// The program's window and the bare one, built in turn within each iteration.
void window_start(benchmark::State& state) {
    halvern::bench::measure_in_turn(
        state, [] { return start_seconds(make_program_window); }, {"program_us", 1e6},
        [] { return start_seconds(make_bare_window); }, {"bare_us", 1e6});
}
BENCHMARK(window_start)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration to print ratios once all have run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The median of repetitions where there are any, else the single run.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times_[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !medians_.count(name))
                times_[name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate)
                medians_.insert(name);
            if (name == "window_start" && run.counters.count("ratio") &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                window_ratio_ = run.counters.at("ratio");
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void print_ratios() const {
        const auto ratio = [&](const char* what, const char* a, const char* b, double target) {
            if (!times_.count(a) || !times_.count(b))
                return;
            const double r = times_.at(a) / times_.at(b);
            std::printf("%-34s %6.2fx  (target %.2fx)%s\n", what, r, target,
                        r <= target ? "" : "  OVER");
        };
        std::printf("\n");
        ratio("element synthesis click / floor", "click/synthesis", "synthesis_floor",
              HALVERN_TARGET_CLICK_OVER_FLOOR);
        ratio("parameter recovery click / floor", "click/recovery", "recovery_floor",
              HALVERN_TARGET_CLICK_OVER_FLOOR);
        constexpr double start_target = HALVERN_TARGET_WINDOW_START_OVER_BARE;
        if (window_ratio_ > 0)
            std::printf("%-34s %6.2fx  (target %.2fx)%s\n", "window start / bare window start",
                        window_ratio_, start_target, window_ratio_ <= start_target ? "" : "  OVER");
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
    double window_ratio_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform_font = QApplication::font();
    halvern::ui::prepare_application();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
