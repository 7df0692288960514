// The console program through its entry point: the exact tables and the calculations' bad
// inputs, as the window gives them; sweeps, formats and digits; and its Touchstone files
// against circuit theory.
#include "calc/calculations.h"
#include "calc/two_port.h"
#include "cli/program.h"
#include "runtime/error.h"
#include "tests/cli_run.h"
#include "tests/exact_tables.h"
#include "tests/support/recording_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using halvern::calc::Field;
using halvern::runtime::Error;
using halvern::runtime::ErrorKind;
using halvern::test_support::RecordingStore;
namespace exact = halvern::exact_tables;

using halvern::test_support::cli;
using halvern::test_support::lines_of;
using halvern::test_support::Outcome;
using halvern::test_support::shown;

// The number after "key": {"value": in a json output, from its position on.
double json_value(const std::string& json, const std::string& key, std::size_t from = 0) {
    // The quotes and the colon are part of the search text, so only a whole key followed by an
    // object that opens with "value" matches. The first match from the given position wins. It may
    // lie under "inputs" or "results", so the same call reads Z0 as an input of elements and as a
    // result of parameters.
    const std::string marker = '"' + key + "\": {\"value\": ";
    const std::size_t at = json.find(marker, from);
    // A missing key is recorded without ending the test. The NaN returned differs from a finite
    // expected value in same_double, so the caller's own check fails too and prints its command
    // line.
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << key << " in " << json;
        return std::nan("");
    }
    const char* first = json.data() + at + marker.size();
    // NaN stays in place if no number follows the marker. from_chars takes a decimal point
    // whatever the locale, rounds to the nearest double and stops at the comma, which is what
    // allows a comparison bit by bit afterwards.
    double value = std::nan("");
    std::from_chars(first, json.data() + json.size(), value);
    return value;
}

// The window's text of a line "Ls  4.23 nH" of the text output: between the name and the unit.
std::string text_of(const std::string& text, std::string_view name) {
    // The name must be followed by a space, so a longer name without a space at that place is
    // passed over. The last space in the line marks the start of the unit. Spaces in front of the
    // number are kept: in "F0  0.02 GHz" the text starts at index 2 and the last space is at 8, so
    // the six characters "  0.02" come back.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ' ')
            return line.substr(name.size(), line.rfind(' ') - name.size());
    ADD_FAILURE() << "no line for " << name << " in:\n" << text;
    return {};
}

::testing::AssertionResult same_double(double got, double expected) {
    // Comparing the bits allows no rounding difference at all and also tells 0.0 from -0.0, which
    // == would treat as equal.
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(expected))
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    // Hexfloat shows the full significand. At the default six digits, two doubles that differ in
    // the last bit would print alike.
    out << std::hexfloat << got << " instead of " << expected;
    return ::testing::AssertionFailure() << out.str();
}

// This order ties three arrays together: written[i] names the quantity whose expected number is
// row.values[i] and whose expected text is row.texts[i]. A change of order here has to be matched
// in the tables.
const auto& written = halvern::test_support::elements_in_write_order;

TEST(cli, elements_give_the_exact_values_and_the_window_s_texts) {
    for (const exact::SynthesisRow& row : exact::synthesis) {
        const std::vector<std::string> design{"--z0", row.z0_text, "--f0", row.f0_text};
        // The options are copied first and the command is put in front, giving elements --z0 ...
        // --f0 .... The json options are added only after the text run, so both runs take the same
        // design.
        auto args = design;
        args.insert(args.begin(), "elements");
        const Outcome text = cli(args);
        args.insert(args.end(), {"--format", "json"});
        const Outcome json = cli(args);
        // A failed run has no usable output, so the test ends here instead of reporting a missing
        // key or line for every quantity.
        ASSERT_EQ(text.status, 0) << shown(args) << ": " << text.err;
        ASSERT_EQ(json.status, 0) << shown(args) << ": " << json.err;
        // Z0 and F0 are inputs here, so these two checks show that the typed text was read to the
        // exact double before anything was calculated from it.
        EXPECT_TRUE(same_double(json_value(json.out, "Z0"), row.z0)) << shown(args);
        EXPECT_TRUE(same_double(json_value(json.out, "F0"), row.f0)) << shown(args);
        // Each quantity is checked twice: the json value for the unrounded double and the text
        // output for the rounded form.
        for (std::size_t i = 0; i < std::size(written); ++i) {
            const std::string name(halvern::calc::info(written[i]).quantity);
            EXPECT_TRUE(same_double(json_value(json.out, name), row.values[i]))
                << name << ", " << shown(args);
            EXPECT_EQ(text_of(text.out, name), row.texts[i]) << shown(args);
        }
    }
}

TEST(cli, parameters_give_the_exact_f0_and_z0_and_the_window_s_texts) {
    for (const exact::RecoveryRow& row : exact::recovery) {
        std::vector<std::string> args{"parameters", "--ls", row.Ls_text, "--cp", row.Cp_text};
        const Outcome text = cli(args);
        args.insert(args.end(), {"--format", "json"});
        const Outcome json = cli(args);
        ASSERT_EQ(text.status, 0) << shown(args) << ": " << text.err;
        ASSERT_EQ(json.status, 0) << shown(args) << ": " << json.err;
        // Here F0 and Z0 are results, so the same keys are found in the other half of the json
        // object.
        EXPECT_TRUE(same_double(json_value(json.out, "F0"), row.f0)) << shown(args);
        EXPECT_TRUE(same_double(json_value(json.out, "Z0"), row.z0)) << shown(args);
        EXPECT_EQ(text_of(text.out, "F0"), row.f0_shown) << shown(args);
        EXPECT_EQ(text_of(text.out, "Z0"), row.z0_shown) << shown(args);
    }
}

// What the window says for the same texts: its calculation on a field store that holds them.
std::string window_failure(bool elements, const char* first, const char* second) {
    // The chosen entry gives both the input fields and the function to run. Its first two inputs
    // have to be in the order of the arguments, Z0 then F0 or Ls then Cp, because the texts are
    // matched to them by position.
    const auto& calculation =
        halvern::calc::info(elements ? halvern::calc::Calculation::circuit_elements
                                     : halvern::calc::Calculation::parameters);
    RecordingStore store;
    // The texts go in unparsed, so text that is not a number reaches the calculation and is
    // refused there, with its own message.
    store.type(calculation.inputs[0], first);
    store.type(calculation.inputs[1], second);
    const halvern::runtime::Result<void> done = calculation.run(store);
    if (!done)
        return done.error().text();
    // A success here means the case is wrong. The failure is recorded, and the empty string
    // returned cannot match the program's message either.
    ADD_FAILURE() << "the window's calculation did not fail";
    return {};
}

TEST(cli, a_calculation_s_bad_input_gets_the_window_s_message_and_no_output) {
    struct Case {
        // Selects both the command with its options and the calculation that supplies the expected
        // message.
        bool elements;
        const char* first;  // Z0 or Ls
        const char* second; // F0 or Cp
        // 2 is for text that does not read as a number, such as "1,88" or an empty string; 1 is
        // for numbers that cannot be used. "1e999" gets 1: it is written as a number but is beyond
        // the range of a double.
        int status;
        const char* message = nullptr; // where it is not the window's
    };
    // Several pairs are valid numbers whose combination leaves the range of a double. 1e-200 x
    // 1e-200 is 1e-400, which becomes zero, while 1e-160 x 1e-160 is 1e-320, still non-zero but
    // with few digits left. 1e300 x 1e10 is 1e310, above the largest double of about 1.8e308. In
    // the last pair Ls x Cp is about 1, but Ls / Cp is 1e600.
    const Case cases[] = {
        {true, "0", "1.88", 1},
        {true, "50", "-0", 1},
        {true, "1e-200", "1e-200", 1},
        {true, "1e-160", "1e-160", 1},
        {true, "50", "1e308", 1},
        {true, "1e300", "1e10", 1},
        {true, "1e300", "1e-10", 1},
        {true, "1e308", "0.1", 1},
        {true, "50", "1,88", 2},
        {true, "", "1.88", 2},
        {true, "50 ohms", "1.88", 2},
        {true, "50", "1e999", 1},
        {false, "4.23", "-1.69", 1},
        {false, "0", "1.69", 1},
        {false, "4.23", "-0", 1},
        {false, "1e-200", "1e-200", 1},
        {false, "1e200", "1e200", 1},
        {false, "4.23", "abc", 2},
        {false, "", "1.69", 2},
        {false, "4.23", "1e999", 1},
        // Z0 fails only after F0 was calculated: the window keeps F0 and says so; the program
        // prints nothing, so it must not say that F0 was calculated.
        {false, "1e300", "1e-300", 1,
         "Z0 and F0 were not calculated: Ls / Cp is too large; enter a smaller Ls or a larger "
         "Cp."},
    };
    for (const auto& [elements, first, second, status, message] : cases) {
        const std::vector<std::string> args =
            elements ? std::vector<std::string>{"elements", "--z0", first, "--f0", second}
                     : std::vector<std::string>{"parameters", "--ls", first, "--cp", second};
        const Outcome got = cli(args);
        EXPECT_EQ(got.status, status) << shown(args);
        // The whole error output is compared, so a second line or a missing newline fails as well.
        // The window's calculation runs only for cases without a message of their own.
        EXPECT_EQ(got.err,
                  "halvern-cli: " +
                      (message ? std::string(message) : window_failure(elements, first, second)) +
                      '\n')
            << shown(args);
        // Output must stay empty on failure, so that a caller who redirects it never takes a
        // partial result for a complete one.
        EXPECT_EQ(got.out, "") << shown(args);
    }
}

TEST(cli, a_bad_command_line_is_named_with_its_remedy_and_gives_no_output) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Status 2 covers command lines that cannot be understood, and status 1 the two whose numbers
    // read well but cannot be used: the sweep 1:0:-0.5, which goes 1, 0.5, 0 and fails at its
    // third value, and the negative Z0. The pair --format csv and --format=json shows that both
    // spellings count as the same option.
    const Case cases[] = {
        {{},
         2,
         "no command given; use elements, parameters, netlist, touchstone or plot; see "
         "halvern-cli --help."},
        {{"element", "--z0", "50"},
         2,
         "unknown command \"element\"; the commands are elements, parameters, netlist, "
         "touchstone and plot; see halvern-cli --help."},
        {{"elements", "--zo", "50", "--f0", "1"},
         2,
         "unknown option \"--zo\"; see halvern-cli --help."},
        {{"elements", "--ls", "4", "--z0", "50", "--f0", "1"},
         2,
         "elements takes no --ls; see halvern-cli --help."},
        {{"elements", "--z0", "50", "--f0"}, 2, "--f0 needs a value, like --f0 1.88."},
        {{"elements", "--z0", "50"},
         2,
         "elements needs --f0 (F0 in GHz), like --f0 1.88; see halvern-cli --help."},
        {{"elements", "--z0", "50", "--f0", "1", "--format", "xml"},
         2,
         "--format \"xml\" is not a format; use text, csv or json."},
        {{"elements", "--z0", "50", "--f0", "1", "--digits", "18"},
         2,
         "--digits \"18\" is not a whole number from 0 to 17; give one like --digits 4."},
        {{"elements", "--z0", "50", "--f0", "1", "--format", "csv", "--format=json"},
         2,
         "--format is given twice; give it once."},
        {{"elements", "--z0", "50", "--f0", "1:3"},
         2,
         "--f0 \"1:3\" is neither a number nor a sweep; give one number, or start:stop:step "
         "like 1:3:0.5."},
        {{"elements", "--z0", "50", "--f0", "1:3:-1"},
         2,
         "--f0 \"1:3:-1\" never reaches its stop; give a step that goes from start towards "
         "stop, like 1:3:0.5 or 3:1:-0.5."},
        {{"elements", "--z0", "50", "--f0", "1:3:x"},
         2,
         "The circuit elements were not calculated: F0 \"x\" is not a number; use digits and "
         "a point, like 1.88."},
        // A sweep that reaches a zero fails whole: nothing of the values before it is printed.
        {{"elements", "--z0", "50", "--f0", "1:0:-0.5"},
         1,
         "The circuit elements were not calculated: Z0 \xC3\x97 F0 is zero; enter a non-zero Z0 "
         "and F0."},
        {{"netlist", "--z0", "50", "--f0", "1.88"},
         2,
         "netlist needs --network pi3, pi3-traps, pi6 or pi6-traps; see halvern-cli --help."},
        {{"netlist", "--z0", "50", "--f0", "1.88", "--network", "pi5"},
         2,
         "--network \"pi5\" is not a network; use pi3, pi3-traps, pi6 or pi6-traps."},
        {{"netlist", "--z0", "50", "--z0", "75", "--f0", "1.88", "--network", "pi3"},
         2,
         "netlist takes one --z0 and one --f0; run it once for each design."},
        {{"netlist", "--z0", "-50", "--f0", "1.88", "--network", "pi3"},
         1,
         "the ports are terminated in Z0, which must be above zero; enter a positive Z0."},
        {{"touchstone", "--z0", "50", "--f0", "1.88", "--network", "pi3", "--points", "0"},
         2,
         "--points \"0\" is not a whole number from 1 to 100001; give one like --points 601."},
        {{"touchstone", "--z0", "50", "--f0", "1.88", "--network", "pi3", "--from", "3", "--to",
          "1"},
         2,
         "--to is not above --from; give a --to above --from, or --points 1."},
        {{"touchstone", "--z0", "50", "--f0", "1.88", "--network", "pi3", "--to", "6,5"},
         2,
         "--to \"6,5\" is not a number; use digits and a point, like 1.88."},
        {{"touchstone", "--z0", "50", "--f0", "1.88", "--network", "pi3", "--format", "csv"},
         2,
         "touchstone takes no --format; see halvern-cli --help."},
    };
    for (const auto& [args, status, message] : cases) {
        const Outcome got = cli(args);
        EXPECT_EQ(got.status, status) << shown(args);
        // The message is matched to the last character, so any change of wording in the program
        // has to be made here too.
        EXPECT_EQ(got.err, std::string("halvern-cli: ") + message + '\n') << shown(args);
        EXPECT_EQ(got.out, "") << shown(args);
    }
}

TEST(cli, help_and_version_win_wherever_they_stand) {
    // The type is written out on the first entry because the list's element type is deduced from
    // it; bare braces alone would give nothing to deduce from. The second entry holds an unknown
    // option and lacks its inputs, yet help must still come out with status 0.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"elements", "--zo", "-h"},
                                                 {"touchstone", "--help"}}) {
        const Outcome got = cli(args);
        EXPECT_EQ(got.status, 0) << shown(args);
        EXPECT_NE(got.out.find("Usage:"), std::string::npos) << shown(args);
        EXPECT_EQ(got.err, "") << shown(args);
    }
    const Outcome version = cli({"parameters", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("halvern-cli ")) << version.out;
}

TEST(cli, a_sweep_gives_each_combination_in_order_with_f0_fastest) {
    // Repeating an option adds its values to the earlier ones in the order given. F0 becomes 1,
    // 1.5, 2, 0.3, 0.2, 0.1 and is neither sorted nor merged.
    const Outcome got = cli({"elements", "--z0", "25", "--z0", "50", "--f0", "1:2:0.5", "--f0",
                             "0.3:0.1:-0.1", "--format", "csv"});
    ASSERT_EQ(got.status, 0) << got.err;
    const std::vector<std::string> lines = lines_of(got.out);
    // Two Z0 values times six F0 values give 12 rows, plus the header. The assertion also protects
    // the indexing below.
    ASSERT_EQ(lines.size(), 13u) << got.out;
    EXPECT_EQ(lines[0], "Z0_ohms,F0_GHz,Ls_nH,Cp_pF,Cp_trap_pF,Lp_trap_nH,Lpi_nH,Cpi_pF,Lt_nH,"
                        "Ct_pF,Cpi_trap_pF,Lpi_trap_nH,Ct_trap_pF,Lt_trap_nH");
    // The ends as written, though 0.3 - 2 x 0.1 is not 0.1 in binary.
    const char* inputs[] = {"25,1", "25,1.5", "25,2", "25,0.3", "25,0.2", "25,0.1",
                            "50,1", "50,1.5", "50,2", "50,0.3", "50,0.2", "50,0.1"};
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        const std::string& row = lines[i + 1];
        // The inner find gives the first comma and the outer one the second, which ends the two
        // inputs. In "25,1.5,..." they are at 2 and 6, so the first six characters are "25,1.5".
        const std::size_t comma = row.find(',', row.find(',') + 1);
        EXPECT_EQ(row.substr(0, comma), inputs[i]);
        // Each row is what the design alone gives.
        const std::string z0 = row.substr(0, row.find(','));
        // With z0 "25" and the second comma at 6, this takes 6 - 2 - 1 = 3 characters from index
        // 3, which is "1.5".
        const std::string f0 = row.substr(z0.size() + 1, comma - z0.size() - 1);
        const Outcome alone = cli({"elements", "--z0", z0, "--f0", f0, "--format", "csv"});
        // Index 1 is the row under the header. If the run gave no row, at() throws, and the test
        // fails instead of reading past the end.
        EXPECT_EQ(lines_of(alone.out).at(1), row);
    }
    // A step that does not land on the stop stops before it.
    std::vector<std::string> ls;
    // lines_of returns copies of the lines, so the loop does not depend on the temporary Outcome,
    // which is gone before the first pass.
    for (const std::string& row :
         lines_of(cli({"parameters", "--ls", "1:2:0.3", "--cp", "1", "--format", "csv"}).out))
        ls.push_back(row.substr(0, row.find(',')));
    // The next value would be 2.2, beyond the stop of 2. The header's first column is collected
    // along with the values.
    EXPECT_EQ(ls, (std::vector<std::string>{"Ls_nH", "1", "1.3", "1.6", "1.9"}));
}

TEST(cli, csv_and_json_keep_the_whole_value_and_digits_round_as_the_window_rounds) {
    // Ls 1 nH, Cp 64000 pF: Z0 is exactly 0.125 ohms, a tie that goes to the even digit.
    struct Case {
        std::vector<std::string> extra;
        std::string expected;
    };
    // At two digits 0.125 lies midway between 0.12 and 0.13 and goes to 0.12. Without --digits the
    // text output gives F0 two decimals and Z0 one. In csv, --digits rounds the results but leaves
    // the inputs as they are; in json it changes only "text", so F0 reads "0.0" beside its full
    // value.
    const Case cases[] = {
        {{"--format", "csv"}, "Ls_nH,Cp_pF,F0_GHz,Z0_ohms\n1,64000,0.019894368225848252,0.125\n"},
        {{"--format", "csv", "--digits", "2"}, "Ls_nH,Cp_pF,F0_GHz,Z0_ohms\n1,64000,0.02,0.12\n"},
        {{"--format", "csv", "--digits", "0"}, "Ls_nH,Cp_pF,F0_GHz,Z0_ohms\n1,64000,0,0\n"},
        {{}, "F0  0.02 GHz\nZ0  0.1 ohms\n"},
        {{"--digits", "6"}, "F0  0.019894 GHz\nZ0  0.125000 ohms\n"},
        {{"--format", "json", "--digits", "1"},
         "{\"inputs\": {\"Ls\": {\"value\": 1, \"unit\": \"nH\", \"text\": \"1\"}, "
         "\"Cp\": {\"value\": 64000, \"unit\": \"pF\", \"text\": \"64000\"}}, "
         "\"results\": {\"F0\": {\"value\": 0.019894368225848252, \"unit\": \"GHz\", \"text\": "
         "\"0.0\"}, \"Z0\": {\"value\": 0.125, \"unit\": \"ohms\", \"text\": \"0.1\"}}}\n"},
    };
    for (const auto& [extra, expected] : cases) {
        std::vector<std::string> args{"parameters", "--ls", "1", "--cp", "64000"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome got = cli(args);
        EXPECT_EQ(got.status, 0) << shown(args) << ": " << got.err;
        EXPECT_EQ(got.out, expected) << shown(args);
    }
    // A sweep in json is an array of such objects.
    const Outcome swept =
        cli({"parameters", "--ls", "1", "--ls", "2", "--cp", "1", "--format", "json"});
    EXPECT_TRUE(swept.out.starts_with("[\n  {\"inputs\": {\"Ls\": {\"value\": 1,")) << swept.out;
    // The end of one object, the separator and the start of the next are matched as one string,
    // which checks the layout and that Ls 2 comes after Ls 1.
    EXPECT_NE(swept.out.find("}}},\n  {\"inputs\": {\"Ls\": {\"value\": 2,"), std::string::npos)
        << swept.out;
    EXPECT_TRUE(swept.out.ends_with("}}}\n]\n")) << swept.out;
}

// A Touchstone file's frequencies and S-parameters, and its option line.
struct TwoPortFile {
    std::string options;
    // This vector and the four below run in parallel: index i is the same frequency point in each.
    std::vector<double> ghz;
    // Listed in the order of a two-port line in a Touchstone file, where S21 comes before S12.
    std::vector<std::complex<double>> s11, s21, s12, s22;
};

TwoPortFile touchstone(const std::vector<std::string>& args) {
    std::vector<std::string> all{"touchstone"};
    all.insert(all.end(), args.begin(), args.end());
    const Outcome got = cli(all);
    // An ASSERT cannot be used in a function that returns a value. After a failed run the vectors
    // may be empty, so callers assert on ghz before they index the others.
    EXPECT_EQ(got.status, 0) << shown(all) << ": " << got.err;
    TwoPortFile file;
    for (const std::string& line : lines_of(got.out)) {
        if (line.starts_with('!'))
            continue;
        if (line.starts_with('#')) {
            file.options = line;
            continue;
        }
        std::istringstream in(line);
        // The classic locale makes the point the decimal sign, whatever global locale the test
        // process has.
        in.imbue(std::locale::classic());
        double f = 0, v[8] = {};
        in >> f;
        for (double& x : v)
            in >> x;
        // Nine numbers must have been read and nothing may follow, not even a space. The stream is
        // tested before the peek, because peeking at the end can itself set the fail bit.
        EXPECT_TRUE(in && in.peek() == EOF) << "a line of 9 numbers: " << line;
        file.ghz.push_back(f);
        // The eight numbers are four pairs of real and imaginary part, which fits the RI in the
        // option line.
        file.s11.emplace_back(v[0], v[1]);
        file.s21.emplace_back(v[2], v[3]);
        file.s12.emplace_back(v[4], v[5]);
        file.s22.emplace_back(v[6], v[7]);
    }
    return file;
}

double degrees(std::complex<double> z) {
    // std::arg gives an angle from -pi to pi, so a quarter turn of lag reads as -90 and not as
    // 270.
    return std::arg(z) * 180.0 / std::numbers::pi;
}

using halvern::calc::networks;
struct Design {
    const char* z0;
    const char* f0;
    // The same frequency as f0: the text goes on the command line, and the number serves for
    // comparisons and for working out the sweep's ends.
    double ghz;
};
const Design designs[] = {{"50", "1.88", 1.88}, {"75", "0.1", 0.1}, {"10", "10", 10.0}};

TEST(cli, touchstone_networks_pass_z0_to_z0_with_a_quarter_turn_at_f0) {
    // The 7-digit pi, sine and cosine that the values were made with put F0 off by about 1e-7.
    constexpr double tolerance = 1e-6;
    for (const Design& d : designs)
        for (const auto& network : networks) {
            const std::string name(network.name);
            // One point with equal ends puts the only frequency at F0 itself, with no rounding
            // from a step.
            const TwoPortFile file = touchstone({"--z0", d.z0, "--f0", d.f0, "--network", name,
                                                 "--from", d.f0, "--to", d.f0, "--points", "1"});
            const std::string what = name + ", Z0 " + d.z0 + ", F0 " + d.f0;
            // The option line states GHz, S-parameters, real and imaginary parts, and the
            // reference resistance, which must be Z0 as typed. The checks for a match below depend
            // on that reference.
            EXPECT_EQ(file.options, std::string("# GHZ S RI R ") + d.z0) << what;
            ASSERT_EQ(file.ghz, std::vector<double>{d.ghz}) << what;
            EXPECT_LT(std::abs(file.s11[0]), tolerance) << what;
            EXPECT_LT(std::abs(file.s22[0]), tolerance) << what;
            EXPECT_NEAR(std::abs(file.s21[0]), 1.0, tolerance) << what;
            // The phase limit of 1e-4 degrees is about 1.7e-6 radians, the same order as the
            // tolerance on the magnitudes.
            EXPECT_NEAR(degrees(file.s21[0]), -90.0, 1e-4) << what;
            // A network of inductors and capacitors is reciprocal at any frequency, so the small
            // shift of F0 does not matter here and the limit can be far tighter.
            EXPECT_LT(std::abs(file.s12[0] - file.s21[0]), 1e-12) << what; // reciprocal
        }
}

TEST(cli, touchstone_trap_networks_have_their_notch_at_twice_f0) {
    for (const Design& d : designs)
        for (const auto& network : networks) {
            // 1.5 F0 to 2.5 F0 in steps of 0.001 F0: 2 F0 is the 501st point.
            const std::string name(network.name);
            // std::to_string writes six decimals, enough for these designs: 1.5 x 1.88 gives
            // "2.820000" and 1.5 x 0.1 gives "0.150000".
            const std::string from = std::to_string(1.5 * d.ghz);
            const std::string to = std::to_string(2.5 * d.ghz);
            const TwoPortFile file = touchstone({"--z0", d.z0, "--f0", d.f0, "--network", name,
                                                 "--from", from, "--to", to, "--points", "1001"});
            const std::string what = name + ", Z0 " + d.z0 + ", F0 " + d.f0;
            ASSERT_EQ(file.ghz.size(), 1001u) << what;
            std::size_t deepest = 0;
            // Finds the point with the smallest transmission; on a tie the lower frequency stays.
            for (std::size_t i = 1; i < file.s21.size(); ++i)
                if (std::abs(file.s21[i]) < std::abs(file.s21[deepest]))
                    deepest = i;
            if (halvern::calc::has_traps(network.network)) {
                // Index 500 is 1.5 F0 + 500 x 0.001 F0 = 2 F0, or 3.76 GHz for F0 1.88. A notch
                // off by a single step fails.
                EXPECT_EQ(deepest, 500u) << what << ": deepest at " << file.ghz[deepest] << " GHz";
                EXPECT_LT(std::abs(file.s21[500]), 1e-4) << what;
                // Without losses the squares of S11 and S21 add up to 1, so an S21 below 1e-4
                // leaves S11 within about 5e-9 of 1.
                EXPECT_NEAR(std::abs(file.s11[500]), 1.0, 1e-6) << what; // all reflected
            } else {
                // The networks without traps are the counter-check: a notch found there would mean
                // that the traps are not what causes it.
                EXPECT_GT(std::abs(file.s21[500]), 0.1) << what << ": no notch without traps";
            }
        }
}

TEST(cli, touchstone_frequencies_run_evenly_from_from_to_to) {
    const TwoPortFile file = touchstone({"--z0", "50", "--f0", "1.88", "--network", "pi6", "--from",
                                         "0", "--to", "6", "--points", "601"});
    ASSERT_EQ(file.ghz.size(), 601u);
    // Both ends must be exact, while the points between them may carry rounding. 601 points make
    // 600 steps of 0.01 GHz; counting 601 steps would miss these values.
    EXPECT_EQ(file.ghz.front(), 0.0);
    EXPECT_EQ(file.ghz.back(), 6.0);
    for (std::size_t i = 0; i < file.ghz.size(); ++i)
        EXPECT_NEAR(file.ghz[i], 0.01 * static_cast<double>(i), 1e-12);
    // At 0 GHz a lossless ladder of shunt capacitors and series inductors passes everything.
    EXPECT_NEAR(std::abs(file.s21.front() - 1.0), 0.0, 1e-15);
    // Default: 0.1 F0 to 3 F0.
    const TwoPortFile defaults = touchstone({"--z0", "50", "--f0", "2", "--network", "pi3-traps"});
    // front() and back() are undefined on an empty vector, so the test must stop here if no points
    // were read.
    ASSERT_FALSE(defaults.ghz.empty());
    EXPECT_EQ(defaults.ghz.front(), 0.2);
    EXPECT_EQ(defaults.ghz.back(), 6.0);
}

} // namespace
