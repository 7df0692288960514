// The console program's netlists in an independent circuit simulator (ngspice, batch mode), run
// as they are written: at F0 every network must pass a Z0 port to a Z0 port like a 90-degree
// line, and each network with traps must have its S21 notch at 2 F0, where each trap is a series
// resonance to ground. The netlist's AC analysis runs from 0.1 F0 to 3 F0 in steps of 0.01 F0 and
// prints S11 and S21 (its ports: a 2 V source behind Z0, a Z0 load). The values are written in
// full, so the allowance is only for the 7-digit pi, sine and cosine they were made with and the
// 12 digits that ngspice prints. ngspice substitutes a default for a value it cannot read and only
// warns, so any warning or error in its output fails the test.
#include "calc/two_port.h"
#include "cli/program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Design {
    const char* z0; // ohms
    const char* f0; // GHz
    double hertz;
};
const Design designs[] = {{"50", "1.88", 1.88e9}, {"75", "0.1", 0.1e9}, {"10", "10", 10e9}};

constexpr std::size_t at_f0 = 90;          // 0.1 F0 + 90 x 0.01 F0
constexpr std::size_t at_twice_f0 = 190;   // 0.1 F0 + 190 x 0.01 F0
constexpr std::size_t rows_expected = 291; // 0.1 F0 to 3 F0

struct Point {
    double hertz;
    std::complex<double> s11, s21;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's netlist for a design, simulated; the rows of the table that its analysis prints.
std::vector<Point> simulate(const Design& d, const std::string& network, std::string& context) {
    const char* argv[] = {"halvern-cli", "netlist", "--z0",      d.z0,
                          "--f0",        d.f0,      "--network", network.c_str()};
    std::ostringstream netlist, err;
    const int status = halvern::cli::run(argv, netlist, err);
    context = network + ", Z0 " + d.z0 + " ohms, F0 " + d.f0 + " GHz\nnetlist:\n" + netlist.str();
    if (status != 0) {
        ADD_FAILURE() << "no netlist: " << err.str();
        return {};
    }
    if (!fs::is_regular_file(HALVERN_NGSPICE)) {
        ADD_FAILURE() << "ngspice is not installed (" << HALVERN_NGSPICE
                      << "); scripts/install-deps installs it";
        return {};
    }
    // A folder of the test's own, in the build tree: the tests may run at the same time.
    const fs::path folder = fs::current_path() / "ngspice-netlists" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder);
    const fs::path cir = folder / (network + "-" + d.z0 + "-" + d.f0 + ".cir");
    const fs::path log = fs::path(cir).replace_extension(".out");
    std::ofstream(cir, std::ios::binary) << netlist.str();
    // -n: no user's or local start-up file, so that the netlist is all there is; numbers with a
    // point whatever the user's locale.
    const std::string command = std::string("LC_ALL=C '") + HALVERN_NGSPICE + "' -b -n '" +
                                cir.string() + "' > '" + log.string() + "' 2>&1";
    const int exit = std::system(command.c_str());
    const std::string output = read_file(log);
    context += "ngspice said:\n" + output;
    if (exit != 0) {
        ADD_FAILURE() << "ngspice failed: " << context;
        return {};
    }
    static const std::regex alarm("warning|error|substitut", std::regex::icase);
    if (std::regex_search(output, alarm)) {
        ADD_FAILURE() << "ngspice warned: " << context;
        return {};
    }
    std::vector<Point> rows;
    std::istringstream lines(output);
    lines.imbue(std::locale::classic());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        std::size_t index = 0;
        double f = 0, re11 = 0, im11 = 0, re21 = 0, im21 = 0;
        if (in >> index >> f >> re11 >> im11 >> re21 >> im21 && index == rows.size())
            rows.push_back({f, {re11, im11}, {re21, im21}});
    }
    if (rows.size() != rows_expected)
        ADD_FAILURE() << rows.size() << " rows instead of " << rows_expected << ": " << context;
    return rows;
}

double degrees(std::complex<double> z) {
    return std::arg(z) * 180.0 / std::numbers::pi;
}

TEST(ngspice, every_network_passes_z0_to_z0_with_a_quarter_turn_at_f0) {
    constexpr double tolerance = 1e-6;
    for (const Design& d : designs)
        for (const auto& network : halvern::calc::networks) {
            std::string context;
            const std::vector<Point> rows = simulate(d, std::string(network.name), context);
            if (rows.size() != rows_expected)
                continue;
            const Point& p = rows[at_f0];
            EXPECT_NEAR(p.hertz / d.hertz, 1.0, 1e-9) << context;
            EXPECT_LT(std::abs(p.s11), tolerance) << context;
            EXPECT_NEAR(std::abs(p.s21), 1.0, tolerance) << context;
            EXPECT_NEAR(degrees(p.s21), -90.0, 1e-4) << context;
        }
}

TEST(ngspice, each_trap_network_has_its_s21_notch_at_twice_f0) {
    for (const Design& d : designs)
        for (const auto& network : halvern::calc::networks) {
            std::string context;
            const std::vector<Point> rows = simulate(d, std::string(network.name), context);
            if (rows.size() != rows_expected)
                continue;
            std::size_t deepest = 0;
            for (std::size_t i = 1; i < rows.size(); ++i)
                if (std::abs(rows[i].s21) < std::abs(rows[deepest].s21))
                    deepest = i;
            EXPECT_NEAR(rows[at_twice_f0].hertz / d.hertz, 2.0, 1e-9) << context;
            if (halvern::calc::has_traps(network.network)) {
                EXPECT_EQ(deepest, at_twice_f0) << context;
                EXPECT_LT(std::abs(rows[at_twice_f0].s21), 1e-4) << context;
            } else {
                // A lowpass without traps: no notch, and it is still passing at 2 F0.
                EXPECT_GT(std::abs(rows[at_twice_f0].s21), 0.1) << context;
            }
        }
}

} // namespace
