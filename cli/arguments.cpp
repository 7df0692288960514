/*
 * Turns the argument list into a Request, guided by two constant tables, and raises a UsageError
 * at the first fault it meets. A first scan looks for a help or version request; then the command
 * is matched, and each option is looked up in its table row, which tells whether the command takes
 * it and whether it needs a value. Number and network texts go into the Request unread; the format
 * and the digit counts are converted once the loop is over, and check_required then judges the
 * finished Request. A new option needs an enumerator, a table row and a case in the switch.
 */
#include "cli/arguments.h"

#include "calc/two_port.h"
#include "runtime/number_text.h"

#include <array>
#include <cctype>
#include <charconv>

namespace halvern::cli {
namespace {

// Appended through data(), because std::string has no + for a string_view in C++20. That needs the
// literal's terminating null, so this must stay a view of a whole literal.
constexpr std::string_view see_help = "; see halvern-cli --help.";

// Selects the part of the Request that takes the value. The order carries no meaning, as rows are
// found by name and not by index.
enum class Option {
    z0,
    f0,
    ls,
    cp,
    format,
    digits,
    significant,
    network,
    from,
    to,
    points,
    subckt
};

// Which commands take an option, as bits of Command.
constexpr unsigned bit(Command command) {
    // elements is 0 and gives 1, netlist is 2 and gives 4, so sets of commands are joined with |
    // and tested with &. The order of Command may change freely, but its values must stay below
    // the width of unsigned.
    return 1u << static_cast<unsigned>(command);
}
constexpr unsigned calculations = bit(Command::elements) | bit(Command::parameters);
// The commands that start from Z0 and F0; parameters is left out because it works from --ls and
// --cp.
constexpr unsigned designs =
    bit(Command::elements) | bit(Command::netlist) | bit(Command::touchstone) | bit(Command::plot);
constexpr unsigned circuits = bit(Command::netlist) | bit(Command::touchstone) | bit(Command::plot);

// An empty example marks an option that takes no value, both in the scan for help and in the main
// loop, so the row of an option with a value must have one.
struct OptionInfo {
    Option option;
    std::string_view name;
    unsigned commands;
    std::string_view example; // a well-formed value, for messages
};

// Names are compared whole, so an abbreviation such as "--dig" finds no row.
constexpr std::array<OptionInfo, 12> options{{
    {Option::z0, "--z0", designs, calc::example(calc::Field::z0)},
    {Option::f0, "--f0", designs, calc::example(calc::Field::f0)},
    {Option::ls, "--ls", bit(Command::parameters), calc::example(calc::Field::Ls)},
    {Option::cp, "--cp", bit(Command::parameters), calc::example(calc::Field::Cp)},
    {Option::format, "--format", calculations, "csv"},
    {Option::digits, "--digits", calculations, "4"},
    {Option::significant, "--significant", calculations, "4"},
    {Option::network, "--network", circuits, "pi6"},
    {Option::from, "--from", circuits, "0.1"},
    {Option::to, "--to", circuits, "6"},
    {Option::points, "--points", circuits, "601"},
    {Option::subckt, "--subckt", bit(Command::netlist), {}}, // takes no value
}};

struct CommandInfo {
    Command command;
    std::string_view name;
};
// Messages list the commands in this order. help and version have no row, since they are
// recognised by their dashes; the bare word "help" is an unknown command.
constexpr std::array<CommandInfo, 5> commands{{
    {Command::elements, "elements"},
    {Command::parameters, "parameters"},
    {Command::netlist, "netlist"},
    {Command::touchstone, "touchstone"},
    {Command::plot, "plot"},
}};

// The names of a table's entries as a choice: "a, b or c".
template <class Table>
std::string choices(const Table& table, std::string_view last_separator) {
    std::string text;
    // Three names with " or " give nothing before the first, ", " before the second and " or "
    // before the third. Two names get the last separator alone, one name stands bare and an empty
    // table gives an empty text.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0)
            text += i + 1 == table.size() ? last_separator : ", ";
        text += table[i].name;
    }
    return text;
}

// The option that an argument names ("--f0" of "--f0=1.88"), if it is one.
const OptionInfo* option_named(std::string_view arg) {
    // Without an '=' find returns npos and substr keeps the whole text, so both spellings of an
    // option come to the same comparison.
    arg = arg.substr(0, arg.find('='));
    for (const OptionInfo& o : options)
        if (o.name == arg)
            return &o;
    return nullptr;
}

bool is_help(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

// An argument that stands where a value should and is an option: "--z0", "-h", "--".
bool looks_like_option(std::string_view arg) {
    // One dash is not enough: in "--z0 -5" the "-5" is taken as the value and left for the number
    // reader to judge.
    return arg.starts_with("--") || is_help(arg);
}

// The comparison is exact, so "CSV" is refused.
Format format_named(std::string_view text) {
    if (text == "text")
        return Format::text;
    if (text == "csv")
        return Format::csv;
    if (text == "json")
        return Format::json;
    throw UsageError("--format " + quoted(text) + " is not a format; use text, csv or json.");
}

// --digits from 0, --significant from 1, each to most_digits.
int digits_from(std::string_view option, std::string_view text, int least) {
    // from_chars skips no spaces and stops at the first character that does not fit, so the end
    // must be compared too: "4x" reads 4 but leaves the x. "-1" is read in full and then falls
    // below least, and a number too large for an int sets ec.
    int digits = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), digits);
    if (ec != std::errc{} || end != text.data() + text.size() || digits < least ||
        digits > most_digits)
        throw UsageError(std::string(option) + ' ' + quoted(text) + " is not a whole number from " +
                         std::to_string(least) + " to " + std::to_string(most_digits) +
                         "; give one like " + std::string(option) + " 4.");
    return digits;
}

void set_once(std::optional<std::string>& slot, const OptionInfo& option, std::string_view value) {
    // Tests whether the slot is filled, not what it holds, so an empty text from "--from=" counts
    // as given.
    if (slot)
        throw UsageError(std::string(option.name) + " is given twice; give it once.");
    slot = std::string(value);
}

// "--f0 (F0 in GHz), like --f0 1.88"
std::string field_option(calc::Field field) {
    const calc::FieldInfo& about = calc::info(field);
    const std::string option = option_for(field);
    return option + " (" + std::string(about.quantity) + " in " + std::string(about.unit) +
           "), like " + option + ' ' + std::string(calc::example(field));
}

// Must run after the whole line is read, since options come in any order. It names the first thing
// missing: without --z0 and --f0, the message speaks of --z0.
void check_required(const Request& request, std::string_view command) {
    // what may view a temporary string, which lives until the call ends; the message copies it
    // before then.
    const auto require = [&](bool given, std::string_view what) {
        if (!given)
            throw UsageError(std::string(command) + " needs " + std::string(what) +
                             see_help.data());
    };
    switch (request.command) {
    case Command::elements:
    case Command::netlist:
    case Command::touchstone:
    case Command::plot:
        require(!request.z0.empty(), field_option(calc::Field::z0));
        require(!request.f0.empty(), field_option(calc::Field::f0));
        break;
    case Command::parameters:
        require(!request.ls.empty(), field_option(calc::Field::Ls));
        require(!request.cp.empty(), field_option(calc::Field::Cp));
        break;
    default:
        break;
    }
    if (request.command == Command::netlist || request.command == Command::touchstone)
        require(!request.networks.empty(), "--network " + network_choices());
    // Counts the networks without looking at their names, which pass on as typed. A plot may also
    // have none.
    if (request.command != Command::plot && request.networks.size() > 1)
        throw UsageError("--network is given twice; give it once, or make a plot of several.");
}

} // namespace

std::string lower_case(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for a negative value other than EOF, which a plain char above 127 can
    // be, hence the cast to unsigned char first.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The options table spells these names by hand, so a changed quantity needs its row changed too,
// or messages would name an option the parser does not know.
std::string option_for(calc::Field field) {
    return "--" + lower_case(calc::info(field).quantity);
}

std::string network_choices(std::string_view last_separator) {
    return choices(calc::networks, last_separator);
}

std::string command_choices(std::string_view last_separator) {
    return choices(commands, last_separator);
}

std::string quoted(std::string_view text) {
    return '"' + runtime::quoted_for_message(text) + '"';
}

// The texts are copied into the Request's strings, so the result does not depend on args staying
// alive.
Request parse_arguments(std::span<const std::string_view> args) {
    // --help and --version win wherever an option may stand, so that a half-written line still
    // helps; right after an option that needs a value, they are that value missing.
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only the argument just before matters. In "--f0 --help" the help is passed over here,
        // and the main loop then reports that --f0 needs a value; after "--f0=1.88" or "--subckt"
        // it still counts as help.
        const OptionInfo* before = i > 0 ? option_named(args[i - 1]) : nullptr;
        if (before && !before->example.empty() && args[i - 1].find('=') == std::string_view::npos)
            continue;
        // A fresh Request keeps its defaults apart from the command, so the rest of the line is
        // dropped unchecked, even an unknown option.
        Request only;
        only.command = args[i] == "--version" ? Command::version : Command::help;
        if (is_help(args[i]) || args[i] == "--version")
            return only;
    }
    // Must come before args.front(), which is undefined on an empty span.
    if (args.empty())
        throw UsageError("no command given; use " + command_choices() + see_help.data());

    Request request;
    // The command has to come first: "--z0 50 elements" is reported as the unknown command "--z0".
    const std::string_view command_name = args.front();
    bool known = false;
    for (const CommandInfo& c : commands)
        if (c.name == command_name) {
            request.command = c.command;
            known = true;
        }
    if (!known)
        throw UsageError("unknown command " + quoted(command_name) + "; the commands are " +
                         command_choices(" and ") + see_help.data());

    // Kept as text until the loop ends, so that --digits and --significant can be compared in
    // whatever order they came.
    std::optional<std::string> format, digits, significant;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Values are consumed further down, so whatever arrives here stands where an option is
        // due: the 2 of "--f0 1 2" is unexpected.
        if (!arg.starts_with("--"))
            throw UsageError("unexpected argument " + quoted(arg) + see_help.data());
        // Stays unset without an '=', whereas "--f0=" sets it to an empty text, and the next
        // argument is then not taken as the value. The split is at the first '=', so a value may
        // contain more of them.
        std::optional<std::string_view> value;
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const OptionInfo* option = option_named(arg);
        if (!option)
            throw UsageError("unknown option " + quoted(arg) + see_help.data());
        // Comes before the look at the value, so a misplaced option is reported as such even when
        // its value is missing too.
        if (!(option->commands & bit(request.command)))
            throw UsageError(std::string(command_name) + " takes no " + std::string(arg) +
                             see_help.data());
        // Any option with an empty example sets subckt here and never reaches the switch; a second
        // one without a value would have to be told apart at this point.
        if (option->example.empty()) {
            if (value)
                throw UsageError(std::string(arg) + " takes no value" + see_help.data());
            request.subckt = true;
            continue;
        }
        if (!value) {
            // The test for the end comes first, so that args[i + 1] is not read beyond it. This
            // check concerns the separate form alone: after '=' a value may begin with dashes.
            if (i + 1 == args.size() || looks_like_option(args[i + 1]))
                throw UsageError(std::string(arg) + " needs a value, like " + std::string(arg) +
                                 ' ' + std::string(option->example) + '.');
            // Advancing i steps over the value, which the loop would otherwise take for the next
            // option.
            value = args[++i];
        }
        // Options that may be repeated append, keeping the order given; the others go through
        // set_once.
        switch (option->option) {
        case Option::z0:
            request.z0.emplace_back(*value);
            break;
        case Option::f0:
            request.f0.emplace_back(*value);
            break;
        case Option::ls:
            request.ls.emplace_back(*value);
            break;
        case Option::cp:
            request.cp.emplace_back(*value);
            break;
        case Option::format:
            set_once(format, *option, *value);
            break;
        case Option::digits:
            set_once(digits, *option, *value);
            break;
        case Option::significant:
            set_once(significant, *option, *value);
            break;
        case Option::network:
            request.networks.emplace_back(*value);
            break;
        case Option::from:
            set_once(request.from, *option, *value);
            break;
        case Option::to:
            set_once(request.to, *option, *value);
            break;
        case Option::points:
            set_once(request.points, *option, *value);
            break;
        case Option::subckt:
            break;
        }
    }
    if (format)
        request.format = format_named(*format);
    if (digits && significant)
        throw UsageError("--digits and --significant are both given; give one of them.");
    if (digits)
        request.digits = digits_from("--digits", *digits, 0);
    if (significant)
        request.significant = digits_from("--significant", *significant, 1);
    check_required(request, command_name);
    return request;
}

// The view is of a literal and stays valid for the whole run. The ranges up to 17 repeat
// most_digits by hand and must follow it.
std::string_view help_text() {
    return R"(halvern-cli: lumped quarter-wave networks, as the Halvern window calculates them

Usage:
  halvern-cli elements   --z0 OHMS --f0 GHZ [--format text|csv|json]
                         [--digits N | --significant N]
  halvern-cli parameters --ls NH --cp PF    [--format text|csv|json]
                         [--digits N | --significant N]
  halvern-cli netlist    --z0 OHMS --f0 GHZ --network NETWORK [--subckt]
                         [--from GHZ] [--to GHZ] [--points N]
  halvern-cli touchstone --z0 OHMS --f0 GHZ --network NETWORK
                         [--from GHZ] [--to GHZ] [--points N]
  halvern-cli plot       --z0 OHMS --f0 GHZ [--network NETWORK]...
                         [--from GHZ] [--to GHZ] [--points N]
  halvern-cli --help | --version

Commands:
  elements    the twelve element values for Z0 (ohms) and F0 (GHz)
  parameters  F0 and Z0 from Ls (nH) and Cp (pF)
  netlist     the network as a SPICE subcircuit (ports in, out, ground) to include in a
              deck of your own, then a test bench for ngspice that prints S11 and S21
  touchstone  the network's S-parameters as a Touchstone file (.s2p)
  plot        an SVG of |S21| and |S11| in dB against frequency, all four networks unless
              --network is given (once for each network to show)

Options:
  --z0, --f0, --ls, --cp  a number (a point, an optional exponent: 50, 1.88, 4.7e-1), or a
              sweep start:stop:step (1:3:0.5 gives 1, 1.5, 2, 2.5, 3); repeat an option for
              a list. Each combination gives one result, F0 (or Cp) varying fastest.
  --format    text (the default: the window's texts), csv or json (every value in full)
  --digits N  N decimals (0 to 17) in text and csv, where the window shows two, or one for Z0
  --significant N  N significant digits (1 to 17) in text and csv instead
  --network   pi3 (Cp, Ls, Cp), pi6 (Cpi, Lpi, Cpi, Lt, Ct, Lt), or pi3-traps, pi6-traps
              with each shunt capacitor replaced by its trap to ground
  --subckt    the subcircuit alone, without the bench
  --from, --to  the first and last frequency in GHz (0.1 F0 and 3 F0 unless given)
  --points N  how many frequencies, evenly spaced (291 unless given)

Exit status: 0 on success, 1 when a calculation fails or the output cannot be written, 2 for
a usage error or a text that is not a number; messages go to standard error and nothing to
standard output.
)";
}

} // namespace halvern::cli
