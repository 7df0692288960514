// Two measurements taken in turn within each iteration, the first of them alternating, so that
// both see the same machine: their mean times as counters, and the median of the per-iteration
// ratios as the counter "ratio".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace halvern::bench {

struct Measured {
    std::string counter; // "program_us"
    double scale;        // 1e6 for microseconds
};

// program and yardstick each return the seconds they took.
template <class Program, class Yardstick>
void measure_in_turn(benchmark::State& state, Program program, const Measured& program_counter,
                     Yardstick yardstick, const Measured& yardstick_counter) {
    std::vector<double> ratios;
    double program_total = 0, yardstick_total = 0;
    bool program_first = true;
    for (auto _ : state) {
        double p = 0, y = 0;
        if (program_first) {
            p = program();
            y = yardstick();
        } else {
            y = yardstick();
            p = program();
        }
        program_first = !program_first;
        program_total += p;
        yardstick_total += y;
        ratios.push_back(p / y);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const auto n = static_cast<double>(state.iterations());
    state.counters[program_counter.counter] = program_counter.scale * program_total / n;
    state.counters[yardstick_counter.counter] = yardstick_counter.scale * yardstick_total / n;
    state.counters["ratio"] = ratios[ratios.size() / 2];
}

} // namespace halvern::bench
