// The command line as the console program takes it: a command, then options, each with its
// value as the next argument or after '='.
#pragma once

#include "calc/fields.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvern::cli {

enum class Command { elements, parameters, netlist, touchstone, plot, help, version };
enum class Format { text, csv, json };

// A fault in the command line itself: an unknown or misplaced option, a missing value.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The widest --digits and --significant, beyond which a double has no more to show.
inline constexpr int most_digits = 17;

struct Request {
    Command command = Command::help;
    Format format = Format::text;
    std::optional<int> digits;      // decimals, where the window shows two (one for Z0)
    std::optional<int> significant; // significant digits instead
    // Every occurrence of a number option, in the order given; each a number or a sweep.
    std::vector<std::string> z0, f0, ls, cp;
    std::vector<std::string> networks; // one, or for a plot any number
    std::optional<std::string> from, to, points;
    bool subckt = false; // netlist: the subcircuit alone
};

// args without the program's name. Raises a UsageError; an option followed by nothing or by
// another option ("--f0 --z0 50", "--f0 -h") is one, named.
Request parse_arguments(std::span<const std::string_view> args);

// The option that gives a field's values, its quantity in lower case: "--z0", "--ls".
std::string option_for(calc::Field field);
// ASCII letters in lower case, as options and json keys write names.
std::string lower_case(std::string_view text);

// The networks' names as a choice to be written in a sentence: "pi3, pi3-traps, pi6 or pi6-traps".
std::string network_choices(std::string_view last_separator = " or ");
// The commands' names so, "elements, parameters, netlist, touchstone or plot".
std::string command_choices(std::string_view last_separator = " or ");

// A text the user gave, in double quotes as a message quotes it: cut short, with no control
// character and nothing that is not UTF-8.
std::string quoted(std::string_view text);

// What --help prints.
std::string_view help_text();

} // namespace halvern::cli
