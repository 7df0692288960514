// The exported files' own rules: SPICE values in full with their suffixes, a grid's frequencies
// as the decimals they stand for, and a plot whose curves are the Touchstone file's values.
#include "calc/element_synthesis.h"
#include "calc/exports.h"
#include "calc/response_plot.h"
#include "calc/spice_netlist.h"
#include "calc/touchstone.h"
#include "tests/results.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <complex>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace halvern::calc;
using halvern::test_support::value_of;

// The number meant is value x 10^exponent, and its size picks the suffix, not the exponent passed
// in: 4232.8 with -9 is 4.2328e-6, so "4.2328u". The digits stay the value's own with the point
// moved. A million is "meg" because SPICE reads "m" in either case as milli. Zero has no size, so
// it keeps the suffix of its exponent.
TEST(exports, spice_values_keep_every_digit_and_take_the_suffix_of_their_size) {
    struct Case {
        double value;
        int exponent;
        const char* text;
    };
    const Case cases[] = {
        {4.2328443033737, -9, "4.2328443033737n"},
        {0.0155, -12, "15.5f"},
        {0.5259904293855475, -12, "525.9904293855475f"},
        {1.6929, -12, "1.6929p"},
        {4232.8, -9, "4.2328u"},
        {50.0, 0, "50"},
        {1000.0, 0, "1k"},
        {0.188, 9, "188meg"},
        {5.64, 9, "5.64g"},
        {3760.0, 9, "3.76t"},
        {1e-4, -12, "1e-16"}, // below f: no suffix
        {2.5e6, 9, "2.5e15"}, // above t
        {0.0, 9, "0g"},
        {-1.5, -9, "-1.5n"},
    };
    for (const auto& [value, exponent, text] : cases)
        EXPECT_EQ(spice_value(value, exponent), text) << value << "e" << exponent;
}

TEST(exports, grid_frequencies_are_the_decimals_they_stand_for) {
    // The grid runs from F0 / 10 to 3 F0 in steps of F0 / 100: (5.64 - 0.188) / 0.0188 is 290
    // steps, hence 291 points. F0 itself falls on index 90, since 0.188 + 90 x 0.0188 = 1.88.
    const FrequencyGrid grid = default_grid(1.88);
    EXPECT_EQ(grid.from, 0.188);
    EXPECT_EQ(grid.to, 5.64);
    EXPECT_EQ(grid.points, 291u);
    EXPECT_EQ(frequency_at(grid, 90), 1.88);  // F0
    EXPECT_EQ(frequency_at(grid, 190), 3.76); // 2 F0; the doubles' sum is 3.7600000000000002
    for (std::size_t i = 0; i < grid.points; ++i) {
        // 0.188 + i x 0.0188, exactly: 188 + 18.8 i thousandths.
        const std::string decimal = std::to_string(188 * 10 + 188 * i);
        // The numerator is a whole number that a double holds exactly, so the division rounds once
        // and gives the double nearest the decimal. For i = 1 that is 2068 / 10000 = 0.2068.
        const double expected = std::stod(decimal) / 10000.0;
        EXPECT_EQ(frequency_at(grid, i), expected) << i;
    }
    // The ends exactly as given, whatever their digits.
    const FrequencyGrid odd{0.1000000000000001, 0.3000000000000001, 3};
    EXPECT_EQ(frequency_at(odd, 0), odd.from);
    EXPECT_EQ(frequency_at(odd, 2), odd.to);
    // A grid of one point has no step, and points - 1 would be a zero divisor; the start is the
    // answer.
    EXPECT_EQ(frequency_at({1.0, 1.0, 1}, 0), 1.0);
}

TEST(exports, the_subcircuit_uses_only_its_ports_and_its_own_nodes) {
    const Design design{50.0, 1.88, value_of(circuit_elements(50.0, 1.88))};
    for (const auto& network : networks) {
        const std::string text = spice_subcircuit(network.network, design);
        std::istringstream lines(text);
        std::size_t elements = 0;
        // True between .subckt and .ends, so that lines around the definition are not counted as
        // elements.
        bool inside = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with(".subckt")) {
                EXPECT_EQ(line, ".subckt " + subcircuit_name(network.network) + " in out ground");
                inside = true;
            } else if (line.starts_with(".ends")) {
                inside = false;
            } else if (inside && !line.starts_with('*')) {
                // The name and the two nodes come first on an element's line; the rest is not
                // looked at here.
                std::istringstream fields(line);
                std::string name, a, b;
                fields >> name >> a >> b;
                // regex_match must match the whole name, so a node such as "n10" or a bare "0"
                // fails.
                for (const std::string& node : {a, b})
                    EXPECT_TRUE(std::regex_match(node, std::regex("in|out|ground|[nt][1-9]")))
                        << network.name << ": " << line;
                ++elements;
            }
            EXPECT_EQ(line.find(".control"), std::string::npos) << line;
        }
        std::size_t expected = 0;
        // A shunt trap takes two element lines, the other kinds of branch one.
        for (const Branch& branch : network.ladder)
            expected += branch.kind == Branch::Kind::shunt_trap ? 2 : 1;
        EXPECT_EQ(elements, expected) << text;
    }
}

// The value of attribute name in an element's text.
std::string attribute(const std::string& element, const std::string& name) {
    // The leading blank keeps "x" from matching the end of a longer attribute name. The name goes
    // into the pattern unescaped, so it must hold no regex characters.
    const std::regex pattern(" " + name + "=\"([^\"]*)\"");
    std::smatch match;
    if (!std::regex_search(element, match, pattern)) {
        // The failure is recorded without ending the test; the empty text returned then becomes
        // NaN in number().
        ADD_FAILURE() << "no " << name << " in " << element;
        return {};
    }
    return match[1];
}

double number(const std::string& text) {
    // from_chars leaves the value alone when it finds no number, so unreadable text stays NaN,
    // which fails the comparisons made with it.
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Works backwards from the drawing: it takes the frame and the curves' points out of the SVG, then
// computes from the Touchstone file where each point should lie.
TEST(exports, the_plot_s_curves_are_the_touchstone_values_in_db) {
    const Design design{50.0, 1.88, value_of(circuit_elements(50.0, 1.88))};
    const FrequencyGrid grid = default_grid(1.88);
    std::vector<Network> all;
    for (const auto& network : networks)
        all.push_back(network.network);
    const auto plot = response_plot(all, design, grid);
    ASSERT_TRUE(plot) << plot.error().text();
    const std::string& svg = *plot;

    std::smatch frame;
    ASSERT_TRUE(std::regex_search(svg, frame, std::regex("<rect [^>]*class=\"frame\"[^>]*>")));
    const std::string rect = frame[0];
    // The frame's rectangle is the plotting area, so the expected positions follow the drawing's
    // own geometry and not numbers repeated here.
    const double left = number(attribute(rect, "x")), top = number(attribute(rect, "y"));
    const double width = number(attribute(rect, "width"));
    const double height = number(attribute(rect, "height"));
    EXPECT_EQ(number(attribute(rect, "data-from-ghz")), grid.from);
    EXPECT_EQ(number(attribute(rect, "data-to-ghz")), grid.to);

    std::map<std::string, std::vector<std::pair<double, double>>> curves;
    const std::regex polyline("<polyline [^>]*>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline);
         it != std::sregex_iterator(); ++it) {
        const std::string element = (*it)[0];
        // The key joins network and curve, such as "pi3 s21".
        auto& points =
            curves[attribute(element, "data-network") + " " + attribute(element, "class")];
        std::istringstream in(attribute(element, "points"));
        // Points are separated by blanks, with a comma between x and y.
        for (std::string pair; in >> pair;)
            points.emplace_back(number(pair.substr(0, pair.find(','))),
                                number(pair.substr(pair.find(',') + 1)));
    }
    // Four networks with two curves each.
    ASSERT_EQ(curves.size(), 8u) << svg;
    for (const auto& network : networks) {
        const auto file = touchstone(network.network, design, grid);
        ASSERT_TRUE(file);
        std::istringstream lines(*file);
        std::size_t i = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with('!') || line.starts_with('#'))
                continue;
            std::istringstream in(line);
            // After the frequency come real and imaginary parts in the two-port order S11, S21,
            // S12, S22, so S21 is v[2] and v[3].
            double ghz = 0, v[8] = {};
            in >> ghz;
            for (double& x : v)
                in >> x;
            const double db21 = 20.0 * std::log10(std::abs(std::complex(v[2], v[3])));
            const double db11 = 20.0 * std::log10(std::abs(std::complex(v[0], v[1])));
            // The frequency axis is linear: 1.88 GHz lies 1.692 / 5.452, about 0.31, of the width
            // from the left.
            const double x = left + (ghz - grid.from) / (grid.to - grid.from) * width;
            for (const auto& [name, db] : {std::pair{"s21", db21}, std::pair{"s11", db11}}) {
                const auto& points = curves[std::string(network.name) + " " + name];
                // Stops here if the curve is too short, before points[i] would read past its end.
                ASSERT_LT(i, points.size()) << network.name << " " << name;
                // SVG's y grows downwards, so top_db lies at the frame's top and bottom_db at its
                // foot. Clamping puts values beyond the scale on the edge, including the minus
                // infinity that a magnitude of zero gives.
                const double y = top + (plot_frame.top_db -
                                        std::clamp(db, plot_frame.bottom_db, plot_frame.top_db)) /
                                           (plot_frame.top_db - plot_frame.bottom_db) * height;
                // The tolerance leaves room for coordinates rounded to two decimals.
                EXPECT_NEAR(points[i].first, x, 0.005) << network.name << " " << name << " " << ghz;
                EXPECT_NEAR(points[i].second, y, 0.005)
                    << network.name << " " << name << " at " << ghz << " GHz, " << db << " dB";
            }
            // Counts data lines alone, as the comment and option lines were skipped above, so i is
            // also the grid index.
            ++i;
        }
        EXPECT_EQ(i, grid.points);
    }
    // F0 and 2 F0 marked, both axes named with their units, a key for each network.
    for (const char* text :
         {">F0<",
          ">2\xC2\xB7"
          "F0<",
          ">Frequency (GHz)<", ">Magnitude (dB)<", ">pi3<", ">pi3-traps<", ">pi6<", ">pi6-traps<"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST(exports, a_plot_without_a_range_or_beyond_a_double_is_refused_with_a_reason) {
    const Design design{50.0, 1.88, value_of(circuit_elements(50.0, 1.88))};
    const Network pi3[] = {Network::pi3};
    // A single frequency, a falling range, and a rising range with one point: the last shows that
    // the count is checked as well as the ends.
    for (const FrequencyGrid& grid :
         {FrequencyGrid{1.0, 1.0, 1}, FrequencyGrid{2.0, 1.0, 10}, FrequencyGrid{1.0, 2.0, 1}}) {
        const auto plot = response_plot(pi3, design, grid);
        ASSERT_FALSE(plot);
        EXPECT_EQ(plot.error().text(),
                  "a plot needs at least two frequencies, the last above the first.");
    }
    // This grid has a proper range, so the refusal comes from the calculation: 2 pi x 1e308
    // already exceeds the largest double, about 1.8e308.
    const auto far = response_plot(pi3, design, {1.0, 1e308, 2});
    ASSERT_FALSE(far);
    EXPECT_EQ(far.error().kind, halvern::runtime::ErrorKind::overflow);
    EXPECT_EQ(far.error().text(),
              "at 1e+308 GHz an element's reactance is beyond the range of a double, so the "
              "S-parameters cannot be computed; choose lower frequencies.");
    const auto file = touchstone(Network::pi3, design, {1.0, 1e308, 2});
    ASSERT_FALSE(file);
    // Both exports must give the same reason for the same grid.
    EXPECT_EQ(file.error().text(), far.error().text());
}

} // namespace
