// The web module's Calculate against the same C++ on Linux: this program times the native side
// of bench/web/module_bench.mjs, with the same rounds. Prints "calculation=C native_ns=N" for
// each calculation (C its number in calc::Calculation), N the best of nine runs.
//
// Usage: halvern_web_native_bench [ROUNDS]
#include "bench/web/repeat_calculation.h"
#include "calc/calculations.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20000;
    for (std::size_t calculation = 0; calculation < halvern::calc::calculations.size();
         ++calculation) {
        // The best of several runs, as the module's side takes it: the machine is shared.
        std::vector<double> runs;
        for (int run = 0; run < 9; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const std::size_t written =
                halvern::bench::repeat_calculation(static_cast<int>(calculation), rounds);
            const std::chrono::duration<double, std::nano> took =
                std::chrono::steady_clock::now() - start;
            if (written == 0)
                return 1;
            runs.push_back(took.count() / rounds);
        }
        std::printf("calculation=%zu native_ns=%.1f\n", calculation,
                    *std::min_element(runs.begin(), runs.end()));
    }
    return 0;
}
