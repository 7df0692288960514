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

// ngspice run on a deck as it is, in a folder of the test's own; the rows of the table that its
// analysis prints: the frequency, then S11 and S21 where the deck prints both, else S21.
std::vector<Point> ngspice(const std::string& deck, const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& includes,
                           std::string& context) {
    if (!fs::is_regular_file(HALVERN_NGSPICE)) {
        ADD_FAILURE() << "ngspice is not installed (" << HALVERN_NGSPICE
                      << "); scripts/install-deps installs it";
        return {};
    }
    // In the build tree: the tests may run at the same time.
    const fs::path folder = fs::current_path() / "ngspice-netlists" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder);
    for (const auto& [file, text] : includes)
        std::ofstream(folder / file, std::ios::binary) << text;
    const fs::path cir = folder / (name + ".cir");
    const fs::path log = fs::path(cir).replace_extension(".out");
    std::ofstream(cir, std::ios::binary) << deck;
    // -n: no user's or local start-up file, so that the deck is all there is; numbers with a
    // point whatever the user's locale; run in the folder, where the deck's includes are.
    const std::string command = "cd '" + folder.string() + "' && LC_ALL=C '" + HALVERN_NGSPICE +
                                "' -b -n '" + cir.string() + "' > '" + log.string() + "' 2>&1";
    const int exit = std::system(command.c_str());
    const std::string output = read_file(log);
    context += "deck:\n" + deck + "ngspice said:\n" + output;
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
        double f = 0, v[4] = {};
        if (!(in >> index >> f >> v[0] >> v[1]) || index != rows.size())
            continue;
        if (in >> v[2] >> v[3])
            rows.push_back({f, {v[0], v[1]}, {v[2], v[3]}});
        else
            rows.push_back({f, {}, {v[0], v[1]}});
    }
    if (rows.size() != rows_expected)
        ADD_FAILURE() << rows.size() << " rows instead of " << rows_expected << ": " << context;
    return rows;
}

std::string cli_output(const std::vector<std::string>& args, std::string& context) {
    std::vector<const char*> argv{"halvern-cli"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    std::ostringstream out, err;
    if (halvern::cli::run(argv, out, err) != 0)
        ADD_FAILURE() << "halvern-cli failed: " << err.str();
    for (const std::string& arg : args)
        context += arg + ' ';
    context += '\n';
    return out.str();
}

// The program's netlist for a design, its bench simulated as it is.
std::vector<Point> simulate(const Design& d, const std::string& network, std::string& context) {
    context += network + ", Z0 " + d.z0 + " ohms, F0 " + d.f0 + " GHz\n";
    const std::string netlist =
        cli_output({"netlist", "--z0", d.z0, "--f0", d.f0, "--network", network}, context);
    return ngspice(netlist, network + "-" + d.z0 + "-" + d.f0, {}, context);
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

// A user's deck with its own V1, R1 and R2 includes the subcircuit and measures everything
// against a node that reaches ground only through a resistor of its own: a subcircuit that
// shunted to node 0 (or to "gnd", ngspice's other name for it) instead of its ground port, or
// whose names clashed with the deck's, would not give the bench's S21.
TEST(ngspice, the_subcircuit_in_a_user_s_deck_gives_the_bench_s_s21) {
    for (const Design& d : designs)
        for (const auto& about : halvern::calc::networks) {
            const std::string network(about.name);
            std::string context;
            const std::vector<Point> bench = simulate(d, network, context);
            const std::string subcircuit = cli_output(
                {"netlist", "--subckt", "--z0", d.z0, "--f0", d.f0, "--network", network}, context);
            EXPECT_EQ(subcircuit.find(".control"), std::string::npos) << context;
            EXPECT_EQ(subcircuit.find(".ac"), std::string::npos) << context;
            std::string name = "halvern_";
            for (const char c : network)
                name += c == '-' ? '_' : c;
            const double ghz = std::stod(d.f0);
            std::ostringstream deck;
            deck.imbue(std::locale::classic());
            deck.precision(17);
            deck << "A user's deck\n"
                 << ".include network.lib\n"
                 << "V1 source reference DC 0 AC 2\n"
                 << "R1 source in " << d.z0 << "\n"
                 << "X1 in out reference " << name << "\n"
                 << "R2 out reference " << d.z0 << "\n"
                 << "Rreference reference 0 1k\n"
                 << ".ac lin " << rows_expected << ' ' << 0.1 * ghz << "g " << 3.0 * ghz << "g\n"
                 << ".control\nset numdgt=12\nset width=200\nset nobreak\nrun\n"
                 << "let s21 = v(out) - v(reference)\nprint real(s21) imag(s21)\nquit\n"
                 << ".endc\n.end\n";
            const std::vector<Point> user =
                ngspice(deck.str(), "user-" + network + "-" + d.z0 + "-" + d.f0,
                        {{"network.lib", subcircuit}}, context);
            if (bench.size() != rows_expected || user.size() != rows_expected)
                continue;
            for (std::size_t i = 0; i < rows_expected; ++i) {
                EXPECT_NEAR(user[i].hertz / bench[i].hertz, 1.0, 1e-12) << context;
                EXPECT_LT(std::abs(user[i].s21 - bench[i].s21), 1e-9)
                    << "at " << bench[i].hertz << " Hz: " << context;
            }
        }
}

} // namespace
