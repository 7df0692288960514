// What halvern-cli's --help, man page and docs/cli.md promise, one table of cases a promise:
// every option in both spellings, every bound, every sweep form, the unit of every value in
// every format, and numbers written in full, to decimals or to significant digits.
#include "calc/fields.h"
#include "calc/two_port.h"
#include "cli/numbers.h"
#include "cli/program.h"
#include "tests/cli_run.h"
#include "tests/results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using halvern::calc::Field;

using halvern::test_support::cli;
using halvern::test_support::lines_of;
using halvern::test_support::Outcome;
using halvern::test_support::shown;

// Takes args by value, so the shared lists stay as they are and each case gets its own longer
// copy.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The inputs of the two directions. They nearly undo each other: 50 ohms at 1.88 GHz give 50 / (2
// pi 1.88) = 4.233 nH and 1 / (2 pi 1.88e9 * 50) = 1.693 pF, which recovery rounds to 4.23 and
// 1.69.
const std::vector<std::string> design = {"--z0", "50", "--f0", "1.88"};
const std::vector<std::string> recovery = {"--ls", "4.23", "--cp", "1.69"};

// Runs each case once with the value as an argument of its own and once joined by an equals sign,
// and wants the same status, output and error text. A comparison with the base alone follows,
// because an option ignored in both spellings would pass the first three checks.
TEST(cli_promises, every_option_takes_its_value_after_a_blank_or_after_an_equals_sign) {
    struct Case {
        // The command line without the option under test. Where that option is a required input,
        // the base leaves it out, as the first case does with --z0, and so the base alone fails.
        std::vector<std::string> base;
        std::string option, value;
    };
    const std::vector<std::string> elements = with({"elements"}, design);
    const std::vector<std::string> parameters = with({"parameters"}, recovery);
    const std::vector<std::string> netlist = with({"netlist", "--network", "pi3"}, design);
    const std::vector<std::string> touchstone = with({"touchstone", "--network", "pi6"}, design);
    const std::vector<std::string> plot = with({"plot"}, design);
    // Each value must change what the base prints. A value equal to the option's default would
    // fail the last check below although the option works, so keep that in mind when a default
    // changes.
    const Case cases[] = {
        {{"elements", "--f0", "1.88"}, "--z0", "75"},
        {{"elements", "--z0", "50"}, "--f0", "2:3:0.5"},
        {{"parameters", "--cp", "1.69"}, "--ls", "4.23"},
        {{"parameters", "--ls", "4.23"}, "--cp", "-1"}, // a failure, alike in both spellings
        {elements, "--format", "json"},
        {parameters, "--format", "csv"},
        {elements, "--digits", "5"},
        {parameters, "--significant", "5"},
        {with({"netlist"}, design), "--network", "pi6-traps"},
        {netlist, "--from", "1"},
        {netlist, "--to", "4"},
        {netlist, "--points", "11"},
        {with({"touchstone"}, design), "--network", "pi3-traps"},
        {touchstone, "--from", "0"},
        {touchstone, "--to", "10"},
        {touchstone, "--points", "7"},
        {plot, "--network", "pi6"},
        {plot, "--from", "1"},
        {plot, "--to", "7"},
        {plot, "--points", "51"},
    };
    for (const auto& [base, option, value] : cases) {
        const auto blank = with(base, {option, value});
        const auto equals = with(base, {option + "=" + value});
        const Outcome a = cli(blank), b = cli(equals);
        EXPECT_EQ(a.status, b.status) << shown(blank);
        EXPECT_EQ(a.out, b.out) << shown(blank);
        EXPECT_EQ(a.err, b.err) << shown(blank);
        // And the option changed what was printed.
        EXPECT_NE(a.out + a.err, cli(base).out + cli(base).err) << shown(blank);
    }
    // The one option without a value.
    const auto subckt = with(netlist, {"--subckt"});
    // A flag has no second spelling to compare with, so its effect is read from the closing .ends
    // line of the subcircuit, and a value joined to it must be refused.
    EXPECT_EQ(cli(subckt).status, 0);
    EXPECT_TRUE(cli(subckt).out.ends_with(".ends halvern_pi3\n")) << cli(subckt).out;
    EXPECT_EQ(cli(with(netlist, {"--subckt=yes"})).err,
              "halvern-cli: --subckt takes no value; see halvern-cli --help.\n");
}

// An argument that looks like an option is not taken as a value. So in "--f0 --help" the complaint
// is about --f0, not an answer to --help, and in "--ls --cp 1" the option named is --ls.
TEST(cli_promises, an_option_without_its_value_is_named_whatever_follows_it) {
    struct Case {
        std::vector<std::string> args;
        const char* option;
        // The value that the message offers for this option; the whole message is compared, so an
        // example that belongs to another option fails.
        const char* example;
    };
    const Case cases[] = {
        {{"elements", "--z0"}, "--z0", "50.0"},
        {{"elements", "--z0", "--f0", "1"}, "--z0", "50.0"},
        {{"elements", "--z0", "50", "--f0", "-h"}, "--f0", "1.88"},
        {{"elements", "--z0", "50", "--f0", "--help"}, "--f0", "1.88"},
        {{"elements", "--z0", "50", "--f0", "--version"}, "--f0", "1.88"},
        {{"parameters", "--ls", "--cp", "1"}, "--ls", "4.23"},
        {{"parameters", "--ls", "1", "--cp"}, "--cp", "1.69"},
        {with({"elements", "--format"}, design), "--format", "csv"},
        {with({"elements", "--digits", "--format", "csv"}, design), "--digits", "4"},
        {with({"elements", "--significant"}, design), "--significant", "4"},
        {with({"touchstone", "--network", "--points", "3"}, design), "--network", "pi6"},
        {with({"touchstone", "--network", "pi3", "--from", "--to", "3"}, design), "--from", "0.1"},
        {with({"touchstone", "--network", "pi3", "--to"}, design), "--to", "6"},
        {with({"netlist", "--network", "pi3", "--points", "--subckt"}, design), "--points", "601"},
        {with({"plot", "--network", "--"}, design), "--network", "pi6"},
    };
    for (const auto& [args, option, example] : cases) {
        const Outcome got = cli(args);
        EXPECT_EQ(got.status, 2) << shown(args);
        EXPECT_EQ(got.err, std::string("halvern-cli: ") + option + " needs a value, like " +
                               option + ' ' + example + ".\n")
            << shown(args);
        // Empty output shows that -h, --help and --version in the place of a value printed neither
        // the help nor the version.
        EXPECT_EQ(got.out, "") << shown(args);
    }
    // A negative number is a value, and help after a value still helps.
    EXPECT_TRUE(cli({"elements", "--z0", "-50", "--f0", "1"}).out.starts_with("Ls  -7.96 nH\n"));
    // Here -h stands where an option may stand, so help is given although the required --f0 is
    // missing.
    EXPECT_EQ(cli({"elements", "--z0", "50", "-h"}).status, 0);
    // The equals sign makes --f0 the value of --z0, so the --help after it is an option of its
    // own. It succeeds although that value is not a number.
    EXPECT_EQ(cli({"elements", "--z0=--f0", "--help"}).status, 0);
}

// Puts values on both sides of each limit, such as --digits 17 and 18, and compares the whole
// message of those refused. In these cases status 2 stands for a command line that is refused and
// status 1 for numbers that cannot be calculated with.
TEST(cli_promises, every_bound_is_where_the_help_puts_it) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message; // empty where it succeeds
    };
    const auto elements = with({"elements"}, design);
    const auto touchstone = with({"touchstone", "--network", "pi3"}, design);
    // The limit on results holds for the product of both sweeps: 10 * 10000 = 100000 passes, while
    // 11 * 10000 = 110000 fails although each sweep alone is short enough. When only one end of a
    // frequency range is given, it is compared with the other's default, which follows F0: 3 *
    // 1.88 = 5.64 for --to and 0.1 * 1.88 = 0.188 for --from. That is why --from 10 and --to 0.1
    // fail on their own.
    const Case cases[] = {
        {with(elements, {"--digits", "0"}), 0, ""},
        {with(elements, {"--digits", "17"}), 0, ""},
        {with(elements, {"--digits", "18"}), 2,
         "--digits \"18\" is not a whole number from 0 to 17; give one like --digits 4."},
        {with(elements, {"--digits", "-1"}), 2,
         "--digits \"-1\" is not a whole number from 0 to 17; give one like --digits 4."},
        {with(elements, {"--significant", "1"}), 0, ""},
        {with(elements, {"--significant", "17"}), 0, ""},
        {with(elements, {"--significant", "0"}), 2,
         "--significant \"0\" is not a whole number from 1 to 17; give one like --significant "
         "4."},
        {with(elements, {"--significant", "18"}), 2,
         "--significant \"18\" is not a whole number from 1 to 17; give one like --significant "
         "4."},
        {with(elements, {"--digits", "2", "--significant", "2"}), 2,
         "--digits and --significant are both given; give one of them."},
        {with(touchstone, {"--points", "1", "--from", "2", "--to", "2"}), 0, ""},
        {with(touchstone, {"--points", "100001"}), 0, ""},
        {with(touchstone, {"--points", "0"}), 2,
         "--points \"0\" is not a whole number from 1 to 100001; give one like --points 601."},
        {with(touchstone, {"--points", "100002"}), 2,
         "--points \"100002\" is not a whole number from 1 to 100001; give one like --points "
         "601."},
        {with(touchstone, {"--from", "0"}), 0, ""},
        {with(touchstone, {"--from", "-0.1"}), 2,
         "--from is below 0 GHz; give a frequency of 0 or more."},
        {{"elements", "--z0", "50", "--f0", "1:100000:1"}, 0, ""},
        {{"elements", "--z0", "50", "--f0", "1:100001:1"},
         2,
         "--f0 \"1:100001:1\" has more than 100000 values; give a larger step."},
        {{"elements", "--z0", "1:10:1", "--f0", "1:10000:1"}, 0, ""},
        {{"elements", "--z0", "1:11:1", "--f0", "1:10000:1"},
         2,
         "the sweep gives more than 100000 results; sweep fewer values."},
        {with({"plot", "--points", "1"}, design), 2,
         "a plot needs at least two frequencies; give --points 2 or more."},
        {with(touchstone, {"--from", "10"}), 2,
         "--from 10 is not below the default --to, 3 F0 = 5.64 GHz; give a --to above 10, or a "
         "lower --from."},
        {with(touchstone, {"--to", "0.1"}), 2,
         "--to 0.1 is not above the default --from, 0.1 F0 = 0.188 GHz; give a --from below 0.1, "
         "or a higher --to."},
        {with(touchstone, {"--from", "3", "--to", "1"}), 2,
         "--to is not above --from; give a --to above --from, or --points 1."},
        {{"elements", "--z0", "1e-400", "--f0", "1"},
         1,
         "The circuit elements were not calculated: Z0 \"1e-400\" is too small for a double, "
         "which takes it as 0; enter a larger Z0, like 50.0."},
        {{"parameters", "--ls", "4", "--cp", "0:1e-999:1"},
         1,
         "Z0 and F0 were not calculated: Cp \"1e-999\" is too small for a double, which takes "
         "it as 0; enter a larger Cp, like 1.69."},
        {with({"touchstone", "--network", "pi3", "--from", "1", "--to", "1e308", "--points", "2"},
              design),
         1,
         "at 1e+308 GHz an element's reactance is beyond the range of a double, so the "
         "S-parameters cannot be computed; choose lower frequencies."},
        // What is not UTF-8 is never echoed raw.
        {{"elements", "caf\xE9"}, 2, "unexpected argument \"caf\\xE9\"; see halvern-cli --help."},
        {{"\xFF\xFE"},
         2,
         "unknown command \"\\xFF\\xFE\"; the commands are elements, parameters, netlist, "
         "touchstone and plot; see halvern-cli --help."},
        {with({"netlist", "--network", "pi\xB3"}, design), 2,
         "--network \"pi\\xB3\" is not a network; use pi3, pi3-traps, pi6 or pi6-traps."},
    };
    for (const auto& [args, status, message] : cases) {
        const Outcome got = cli(args);
        EXPECT_EQ(got.status, status) << shown(args) << ": " << got.err;
        // The two streams exclude each other in these cases: a success prints something and leaves
        // the error stream empty, while a failure prints one error line and no partial result.
        if (status == 0) {
            EXPECT_EQ(got.err, "") << shown(args);
            EXPECT_NE(got.out, "") << shown(args);
        } else {
            EXPECT_EQ(got.err, std::string("halvern-cli: ") + message + '\n') << shown(args);
            EXPECT_EQ(got.out, "") << shown(args);
        }
    }
}

// The first one or two columns of each csv row after the header.
std::vector<std::string> input_columns(const std::string& csv, int columns) {
    std::vector<std::string> rows;
    const std::vector<std::string> lines = lines_of(csv);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Inputs come first in a row, so the text up to the first or second comma holds just them.
        // For "50,1.5,..." and two columns that is "50,1.5". Without a comma, find gives npos and
        // substr takes the whole row.
        std::size_t end = lines[i].find(',');
        if (columns == 2)
            end = lines[i].find(',', end + 1);
        rows.push_back(lines[i].substr(0, end));
    }
    return rows;
}

// Runs each sweep as csv and compares only the input columns, as text. This shows the order and
// number of the values and also how they are written, where a rounding error of the stepping would
// appear.
TEST(cli_promises, every_sweep_form_gives_the_values_it_promises_in_order) {
    using Rows = std::vector<std::string>;
    struct Case {
        std::vector<std::string> args;
        // How many leading columns to compare; 1 leaves out a second input that stays fixed.
        int columns;
        Rows rows;
    };
    // A sweep ends at the last value that does not pass the stop: 1:2:0.3 gives 1.9, as 2.2 would
    // be beyond 2. Stepping 0.3 down by 0.1 in doubles gives 0.19999999999999998, so the expected
    // "0.2" needs exact decimal steps. Giving --ls twice adds the 7 after the values of the first
    // sweep. Equal start and stop give one value.
    const Case cases[] = {
        // One input swept: ascending, descending, a step that does not land on the stop, a list
        // of two occurrences, exponents (stepped in doubles, shown as typed).
        {{"elements", "--z0", "50", "--f0", "1:2:0.5"}, 2, {"50,1", "50,1.5", "50,2"}},
        {{"elements", "--z0", "3:1:-1", "--f0", "1"}, 2, {"3,1", "2,1", "1,1"}},
        {{"parameters", "--ls", "1:2:0.3", "--cp", "1"}, 1, {"1", "1.3", "1.6", "1.9"}},
        {{"parameters", "--ls", "0.3:0.1:-0.1", "--ls", "7", "--cp", "1"},
         1,
         {"0.3", "0.2", "0.1", "7"}},
        {{"elements", "--z0", "50", "--f0", "1e0:2e0:5e-1"}, 2, {"50,1", "50,1.5", "50,2"}},
        {{"elements", "--z0", "50", "--f0", "2:2:1"}, 2, {"50,2"}},
        // Both inputs swept: the second of the form's pair (F0, Cp) varies fastest.
        {{"elements", "--z0", "25:50:25", "--f0", "1:2:1"}, 2, {"25,1", "25,2", "50,1", "50,2"}},
        {{"parameters", "--ls", "1:2:1", "--cp", "3:4:1"}, 2, {"1,3", "1,4", "2,3", "2,4"}},
    };
    for (const auto& [args, columns, rows] : cases) {
        const Outcome got = cli(with(args, {"--format", "csv"}));
        // ASSERT ends the test here, so that the output of a failed run is not taken apart as csv.
        ASSERT_EQ(got.status, 0) << shown(args) << ": " << got.err;
        EXPECT_EQ(input_columns(got.out, columns), rows) << shown(args);
    }
    // A zero step, and a step away from the stop, never reach it.
    for (const char* sweep : {"1:3:0", "1:3:-1", "3:1:1"}) {
        const Outcome got = cli({"elements", "--z0", "50", "--f0", sweep});
        EXPECT_EQ(got.status, 2) << sweep;
        EXPECT_EQ(got.err, std::string("halvern-cli: --f0 \"") + sweep +
                               "\" never reaches its stop; give a step that goes from start "
                               "towards stop, like 1:3:0.5 or 3:1:-0.5.\n");
    }
}

// Sweeps only Cp and looks at the whole layout: text repeats the fixed Ls in each block and parts
// the blocks by an empty line, csv has a row for each result, and json has an array with one
// object on each line.
TEST(cli_promises, a_sweep_of_one_input_is_shown_whole_in_every_format) {
    const std::vector<std::string> args{"parameters", "--ls", "4.23", "--cp", "1:2:1"};
    const Outcome text = cli(args);
    // With 1 pF, Z0 is sqrt(4.23e-9 / 1e-12) = 65.04 ohms and F0 is 2.447 GHz. Doubling Cp divides
    // both by sqrt(2), which gives 45.99 ohms and 1.730 GHz.
    EXPECT_EQ(text.out, "Ls  4.23 nH\nCp  1 pF\nF0  2.45 GHz\nZ0  65.0 ohms\n\n"
                        "Ls  4.23 nH\nCp  2 pF\nF0  1.73 GHz\nZ0  46.0 ohms\n");
    const Outcome csv = cli(with(args, {"--format", "csv"}));
    // The header and one row for each of the two values of Cp.
    EXPECT_EQ(lines_of(csv.out).size(), 3u) << csv.out;
    const Outcome json = cli(with(args, {"--format", "json"}));
    // Each [^}]* stops at the next closing brace, so a match cannot run from one quantity into the
    // next, and the order of inputs before results is fixed.
    static const std::regex result(
        "\\{\"inputs\": \\{\"Ls\": \\{[^}]*\\}, \"Cp\": \\{[^}]*\\}\\}, "
        "\"results\": \\{\"F0\": \\{[^}]*\\}, \"Z0\": \\{[^}]*\\}\\}\\}");
    const std::vector<std::string> lines = lines_of(json.out);
    ASSERT_EQ(lines.size(), 4u) << json.out;
    EXPECT_EQ(lines[0], "[");
    // regex_match must take in the whole line, so the first object has to end in the comma that
    // JSON needs between two elements.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("  (.*),"))) << lines[1];
    EXPECT_TRUE(std::regex_search(lines[1], result)) << lines[1];
    EXPECT_TRUE(std::regex_search(lines[2], result)) << lines[2];
    EXPECT_EQ(lines[3], "]");
}

// Takes the expected names and units from calc::info and looks for them in all three formats of
// the same design. The csv row is then read back and compared with the json values, field by
// field.
TEST(cli_promises, every_value_carries_its_unit_in_every_format) {
    struct Command {
        std::vector<std::string> args;
        std::vector<Field> fields; // inputs, then results, in the order shown
    };
    // The two inputs come first and the elements follow in the order of element_fields, which is
    // thereby the order the csv columns must have.
    std::vector<Field> synthesis{Field::z0, Field::f0};
    for (const Field field : halvern::calc::element_fields)
        synthesis.push_back(field);
    const Command commands[] = {
        {with({"elements"}, design), synthesis},
        {with({"parameters"}, recovery), {Field::Ls, Field::Cp, Field::f0, Field::z0}},
    };
    for (const auto& [args, fields] : commands) {
        const std::vector<std::string> text = lines_of(cli(args).out);
        // at() throws when there is no such line, so empty output fails the test instead of being
        // read past its end.
        const std::string csv_header = lines_of(cli(with(args, {"--format", "csv"})).out).at(0);
        const std::string json = cli(with(args, {"--format", "json"})).out;
        std::string header;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto& about = halvern::calc::info(fields[i]);
            const std::string name(about.quantity), unit(about.unit);
            // Builds the expected header as name and unit joined by an underscore, such as
            // "Ls_nH", with a comma before each but the first.
            header += (i ? "," : "") + name + "_" + unit;
            // The value may have an exponent, but the pattern for the rounded text admits only
            // digits, a point and a minus sign.
            EXPECT_TRUE(std::regex_search(
                json, std::regex("\"" + name + "\": \\{\"value\": [-0-9.e+]+, \"unit\": \"" + unit +
                                 "\", \"text\": \"[-0-9.]+\"\\}")))
                << name << " in " << json;
            if (i >= 2) { // text shows the results of one design
                const std::string& line = text.at(i - 2);
                EXPECT_TRUE(line.starts_with(name + "  ") && line.ends_with(" " + unit)) << line;
            }
        }
        EXPECT_EQ(csv_header, header);
        // csv and json carry the same values, in full: each csv field reads back to json's.
        const std::string csv_row = lines_of(cli(with(args, {"--format", "csv"})).out).at(1);
        std::istringstream fields_in(csv_row);
        std::size_t k = 0;
        // Column k of the row belongs to fields[k]. A surplus column makes fields.at(k) throw, and
        // a missing one shows in the count after the loop.
        for (std::string field; std::getline(fields_in, field, ','); ++k) {
            const std::string name(halvern::calc::info(fields.at(k)).quantity);
            std::smatch value;
            ASSERT_TRUE(std::regex_search(
                json, value, std::regex("\"" + name + "\": \\{\"value\": ([-0-9.e+]+)")));
            // Compared as numbers and not as text, because json may write an exponent where csv
            // writes the digits out.
            EXPECT_EQ(std::stod(field), std::stod(value[1])) << name << ": " << csv_row;
        }
        // k is now the number of columns read. The text output must have one line for each result
        // and none besides.
        EXPECT_EQ(k, fields.size());
        EXPECT_EQ(text.size(), fields.size() - 2);
    }
    // csv without an exponent where the window would show none.
    EXPECT_EQ(lines_of(cli({"elements", "--z0", "50", "--f0", "100000", "--format", "csv"}).out)
                  .at(1)
                  .substr(0, 20),
              "50,100000,0.00007957");
    // A Touchstone file's unit and reference impedance and its grid's decimals (2 F0 is 3.76,
    // not 3.7600000000000002), a netlist's suffixes, a plot's axes.
    const std::string s2p = cli(with({"touchstone", "--network", "pi3"}, design)).out;
    EXPECT_NE(s2p.find("\n# GHZ S RI R 50\n"), std::string::npos) << s2p;
    // The line break before and the blank after make the frequency match as a whole number at the
    // start of a row. 0.188 and 5.64 are the default ends of the grid, 0.1 F0 and 3 F0.
    EXPECT_NE(s2p.find("\n3.76 "), std::string::npos) << s2p;
    EXPECT_NE(s2p.find("\n0.188 "), std::string::npos) << s2p;
    EXPECT_NE(s2p.find("\n5.64 "), std::string::npos) << s2p;
    const std::string subckt = cli(with({"netlist", "--network", "pi3", "--subckt"}, design)).out;
    // 1 / (2 pi 1.88e9 * 50) is 1.6931 pF, written with the suffix p, and the inductor's 4.2328 nH
    // has the suffix n. The point is escaped, since a bare one would match any character.
    EXPECT_TRUE(std::regex_search(subckt, std::regex("\nCp1 in ground 1\\.6931377213487875p\n")))
        << subckt;
    EXPECT_TRUE(std::regex_search(subckt, std::regex("\nLs2 in out 4\\.232844303371969n\n")))
        << subckt;
    const std::string svg = cli(with({"plot"}, design)).out;
    // The angle brackets require the label to be the whole text of its element, so a longer label
    // that only contains it does not pass.
    EXPECT_NE(svg.find(">Frequency (GHz)<"), std::string::npos);
    EXPECT_NE(svg.find(">Magnitude (dB)<"), std::string::npos);
}

// A Touchstone file's rows: the frequency, then S11, S21, S12, S22.
struct Row {
    double ghz;
    std::complex<double> s[4];
};
// Leaves out the comments, which start with '!', and the option line, which starts with '#', and
// turns each line left into nine numbers: the frequency and four pairs.
std::vector<Row> rows_of(const std::string& file) {
    std::vector<Row> rows;
    for (const std::string& line : lines_of(file)) {
        if (line.starts_with('!') || line.starts_with('#'))
            continue;
        std::istringstream in(line);
        // The file has a point as its decimal mark, so the stream is set to the classic locale and
        // does not depend on the global one.
        in.imbue(std::locale::classic());
        Row row{};
        in >> row.ghz;
        // Each S-parameter is a real and an imaginary part, the RI form that the option line
        // names.
        for (auto& s : row.s) {
            double re = 0, im = 0;
            in >> re >> im;
            s = {re, im};
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(cli_promises, s_parameters_match_the_ladder_by_phase_and_the_asymmetric_ones_both_ways_round) {
    // Against the plain ABCD matrix of the ladder (Pozar, table 4.2), away from the traps'
    // resonance where it is well conditioned: S11 from port 1, and S22, which is S11 of the
    // ladder turned round ([[D, B], [C, A]]), so that the asymmetric pi6 and pi6-traps, whose
    // S11 and S22 have equal magnitudes but not equal phases, are checked both ways.
    using Complex = std::complex<double>;
    const double z0 = 50.0;
    // The unrounded elements for the same 50 ohms and 1.88 GHz that design passes on the command
    // line. Both must be changed together, or the two sides describe different networks.
    const auto e = halvern::test_support::value_of(halvern::calc::circuit_elements(z0, 1.88));
    for (const auto& network : halvern::calc::networks) {
        const std::string name(network.name);
        // 31 points from 0.2 to 3.2 GHz lie 0.1 GHz apart.
        const std::vector<Row> rows = rows_of(cli(with({"touchstone", "--network", name, "--from",
                                                        "0.2", "--to", "3.2", "--points", "31"},
                                                       design))
                                                  .out);
        // Without this check, output with no rows would pass, as the loop below would compare
        // nothing.
        ASSERT_EQ(rows.size(), 31u) << name;
        double largest_phase_difference = 0.0;
        for (const Row& row : rows) {
            const auto m = halvern::calc::abcd(network.network, e, row.ghz);
            // B is an impedance and C an admittance, so dividing the one and multiplying the other
            // by z0 makes all four terms of the denominator plain numbers.
            const Complex b = m.b / z0, c = m.c * z0, den = m.a + b + c + m.d;
            // In the order of the file: S11, S21, S12, S22. S21 and S12 are the same because a
            // ladder of passive elements is reciprocal, and S22 is S11 with A and D exchanged. A
            // plain through connection, with A = D = 1 and B = C = 0, gives S11 = 0 and S21 = 2 /
            // 2 = 1.
            const Complex expected[4] = {(m.a + b - c - m.d) / den, 2.0 / den, 2.0 / den,
                                         (m.d + b - c - m.a) / den};
            for (int k = 0; k < 4; ++k) {
                EXPECT_LT(std::abs(row.s[k] - expected[k]), 1e-12)
                    << name << " S"
                    << "1221"[k / 2 * 2 + k % 2] << " at " << row.ghz;
                // The argument of the quotient is the difference in phase. Subtracting two
                // arguments instead could give nearly 2 pi for values on either side of the
                // negative real axis.
                EXPECT_NEAR(std::arg(row.s[k] / expected[k]), 0.0, 1e-9) << name << " " << row.ghz;
            }
            largest_phase_difference =
                std::max(largest_phase_difference, std::abs(std::arg(row.s[0] / row.s[3])));
        }
        // Makes sure that the cases can tell S11 from S22: the prefix takes in pi6 and pi6-traps,
        // whose phases must differ by more than 0.1 radian at one frequency at least. In the
        // others the two must agree throughout.
        if (name.starts_with("pi6"))
            EXPECT_GT(largest_phase_difference, 0.1) << name << ": S11 and S22 alike";
        else
            EXPECT_LT(largest_phase_difference, 1e-9) << name << ": a symmetric ladder";
    }
}

TEST(cli_numbers, plain_decimals_are_the_shortest_that_read_back_and_never_have_an_exponent) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 needs all 17 digits, because "0.3" reads back as a different double, while
    // 4.2328443033737 keeps just the digits it was given. 1e21 is written out with its 21 zeros,
    // and minus zero loses its sign.
    const Case cases[] = {
        {100000.0, "100000"},
        {1e-5, "0.00001"},
        {4.2328443033737, "4.2328443033737"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "0"},
        {1e21, "1000000000000000000000"},
        {-2.5, "-2.5"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        halvern::cli::append_plain(out, value);
        EXPECT_EQ(out, text);
        // The two zeros compare equal, so -0.0 written as "0" passes this check too.
        EXPECT_EQ(std::stod(out), value);
    }
    // 5e-324 is the smallest subnormal double. It stays out of the table because std::stod may
    // throw out_of_range for a subnormal. Its 5 is in the 324th decimal place, after 323 zeros.
    std::string tiny;
    halvern::cli::append_plain(tiny, 5e-324);
    EXPECT_EQ(tiny, "0." + std::string(323, '0') + "5");
}

TEST(cli_numbers, significant_digits_keep_their_trailing_zeros_and_never_have_an_exponent) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // Zeros before the first other digit do not count, so 0.0155 has three digits. Before the
    // point, dropped digits become zeros, as in 4230. Rounding can carry into a new place: 9.996
    // becomes 10.0, still three digits and not 10.00. For zero itself the digit before the point
    // counts, which gives "0.00" for three. 123456 to 17 digits has 6 before the point and so 11
    // after it.
    const Case cases[] = {
        {0.0155, 3, "0.0155"},
        {1.2, 3, "1.20"},
        {4232.84, 3, "4230"},
        {4232.84, 1, "4000"},
        {0.000123456, 2, "0.00012"},
        {9.996, 3, "10.0"},
        {0.0, 3, "0.00"},
        {-0.0, 2, "0.0"},
        {-1.5, 2, "-1.5"},
        {2.5, 1, "2"},
        {3.5, 1, "4"}, // ties to even, as the window rounds
        {1.0 / 3.0, 17, "0.33333333333333331"},
        {123456.0, 17, "123456.00000000000"},
    };
    for (const auto& [value, digits, text] : cases) {
        std::string out;
        halvern::cli::append_significant(out, value, digits);
        EXPECT_EQ(out, text) << value << " to " << digits;
    }
}

} // namespace
