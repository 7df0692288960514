/*
 * Takes one command line from its arguments to an exit status. run() has the arguments parsed,
 * output_of() does the command's work and builds the entire text, and only then is it written. The
 * two calculations go through results(), which combines the input values into a Report; netlist,
 * touchstone and plot go through circuit_of(), which wants a single design and adds a frequency
 * grid. Unreadable numbers and failed calculations come back as a runtime::Result error, while
 * faults of usage are thrown as UsageError; run() turns both into a message and a status.
 */
#include "cli/program.h"

#include "calc/calculations.h"
#include "calc/exports.h"
#include "calc/response_plot.h"
#include "calc/spice_netlist.h"
#include "calc/touchstone.h"
#include "cli/arguments.h"
#include "cli/inputs.h"
#include "cli/numbers.h"
#include "cli/report.h"
#include "runtime/number_text.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#ifndef HALVERN_VERSION
#error "the build gives HALVERN_VERSION"
#endif

namespace halvern::cli {
namespace {

using calc::Calculation;
using calc::Field;

// The occurrences of the option that gives a field's values: --z0, --f0, --ls, --cp.
std::span<const std::string> occurrences(const Request& request, Field field) {
    switch (field) {
    case Field::z0:
        return request.z0;
    case Field::f0:
        return request.f0;
    case Field::Ls:
        return request.ls;
    case Field::Cp:
        return request.cp;
    default:
        return {};
    }
}

// Each input's values, in the calculation's order of inputs.
runtime::Result<std::array<Inputs, 2>> inputs_of(const Request& request,
                                                 const calc::CalculationInfo& calculation) {
    std::array<Inputs, 2> inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Field field = calculation.inputs[i];
        runtime::Result<Inputs> values =
            expand(calculation.calculation, field, option_for(field), occurrences(request, field));
        // Stops at the first input that fails, so when both are bad the user sees the message of
        // the first in the calculation's order.
        if (!values)
            return std::move(values).error();
        inputs[i] = std::move(*values);
    }
    return inputs;
}

// Every combination of the two inputs' values, the second varying fastest, computed and shown.
runtime::Result<std::string> results(const Request& request, Calculation which) {
    const calc::CalculationInfo& calculation = calc::info(which);
    const runtime::Result<std::array<Inputs, 2>> inputs = inputs_of(request, calculation);
    if (!inputs)
        return inputs.error();
    const auto& [firsts, seconds] = *inputs;
    // Tested before anything is computed or reserved: 400 values by 300 make 120,000 results, over
    // the limit of 100,000.
    if (firsts.values.size() * seconds.values.size() > most_results)
        throw UsageError("the sweep gives more than " + std::to_string(most_results) +
                         " results; sweep fewer values.");
    Report report(layout_of(which), request.format, {request.digits, request.significant},
                  firsts.swept || seconds.swept);
    report.reserve(firsts.values.size() * seconds.values.size());
    // One set of fields serves the whole sweep; both inputs are overwritten for each combination
    // before compute() reads them.
    calc::FieldValues given;
    for (const double first : firsts.values)
        for (const double second : seconds.values) {
            given[calculation.inputs[0]] = first;
            given[calculation.inputs[1]] = second;
            const runtime::Result<calc::FieldValues> computed = calculation.compute(given);
            // One failing combination fails the command: the report is local, so the results
            // already added to it are dropped with it.
            if (!computed)
                return computed.error();
            if (runtime::Result<void> added = report.add(given, *computed); !added)
                return added.error();
        }
    return report.finish();
}

// The match is exact, case included. An unknown name is thrown, not returned, so callers need no
// check.
calc::Network network_named(std::string_view name) {
    for (const calc::NetworkInfo& about : calc::networks)
        if (about.name == name)
            return about.network;
    throw UsageError("--network " + quoted(name) + " is not a network; use " + network_choices() +
                     '.');
}

// One design, for the commands that build a circuit of it.
runtime::Result<calc::Design> design_of(const Request& request, std::string_view command) {
    const calc::CalculationInfo& synthesis = calc::info(Calculation::circuit_elements);
    const runtime::Result<std::array<Inputs, 2>> inputs = inputs_of(request, synthesis);
    if (!inputs)
        return inputs.error();
    // The names rely on the synthesis listing Z0 first and F0 second among its inputs; inputs_of()
    // keeps that order.
    const auto& [z0s, f0s] = *inputs;
    // swept is also set for an option given twice, so past this test each input stands for one
    // value, and index 0 is the one to use.
    if (z0s.swept || f0s.swept)
        throw UsageError(std::string(command) +
                         " takes one --z0 and one --f0; run it once for each design.");
    return calc::design_of(z0s.values[0], f0s.values[0]);
}

// An option left out is no error and gives the default; one that is present must read as a number.
runtime::Result<double> frequency_option(const std::optional<std::string>& text,
                                         std::string_view option, double otherwise) {
    if (!text)
        return otherwise;
    return runtime::to_double(*text, {option, calc::example(Field::f0)});
}

// Starts from the design's default grid and replaces what the request gives. The range tests come
// last, on the final values, because a typed end may clash with a default one.
runtime::Result<calc::FrequencyGrid> sweep_of(const Request& request, const calc::Design& design) {
    calc::FrequencyGrid sweep = calc::default_grid(design.f0);
    const runtime::Result<double> from = frequency_option(request.from, "--from", sweep.from);
    if (!from)
        return from.error();
    const runtime::Result<double> to = frequency_option(request.to, "--to", sweep.to);
    if (!to)
        return to.error();
    sweep.from = *from;
    sweep.to = *to;
    if (request.points) {
        const std::string& text = *request.points;
        const auto [end, ec] =
            std::from_chars(text.data(), text.data() + text.size(), sweep.points);
        // from_chars stops at the first character it cannot use, so the end test is what refuses
        // 60.5 or 601x. The largest count accepted is 100,001.
        if (ec != std::errc{} || end != text.data() + text.size() || sweep.points == 0 ||
            sweep.points > most_results + 1)
            throw UsageError("--points " + quoted(text) + " is not a whole number from 1 to " +
                             std::to_string(most_results + 1) + "; give one like --points 601.");
    }
    if (sweep.from < 0.0)
        throw UsageError("--from is below 0 GHz; give a frequency of 0 or more.");
    // A single point spans no interval, so its ends may be equal. Written as a negation, the test
    // refuses equal ends as well as reversed ones.
    if (sweep.points > 1 && !(sweep.from < sweep.to)) {
        // Where one end is the default, say which: the user did not type it.
        const std::string first = shortest(sweep.from), last = shortest(sweep.to);
        // With F0 at 10, --from 40 meets the default --to of 30 and is refused here.
        if (!request.to)
            throw UsageError("--from " + first + " is not below the default --to, 3 F0 = " + last +
                             " GHz; give a --to above " + first + ", or a lower --from.");
        if (!request.from)
            throw UsageError("--to " + last + " is not above the default --from, 0.1 F0 = " +
                             first + " GHz; give a --from below " + last + ", or a higher --to.");
        throw UsageError("--to is not above --from; give a --to above --from, or --points 1.");
    }
    return sweep;
}

// The design and the frequencies of a command that builds a circuit of it.
struct Circuit {
    calc::Design design;
    calc::FrequencyGrid grid;
};
runtime::Result<Circuit> circuit_of(const Request& request, std::string_view command) {
    const runtime::Result<calc::Design> design = design_of(request, command);
    if (!design)
        return design.error();
    // The grid comes after the design because its default ends depend on the design's F0.
    const runtime::Result<calc::FrequencyGrid> grid = sweep_of(request, *design);
    if (!grid)
        return grid.error();
    return Circuit{*design, *grid};
}

// Gives the command's complete output as one string and writes nothing itself. Network names are
// looked up before the numbers are read, so a wrong name is reported ahead of a wrong value.
runtime::Result<std::string> output_of(const Request& request) {
    switch (request.command) {
    case Command::elements:
        return results(request, Calculation::circuit_elements);
    case Command::parameters:
        return results(request, Calculation::parameters);
    case Command::netlist: {
        // front() needs at least one network in the request by the time this runs.
        const calc::Network network = network_named(request.networks.front());
        const runtime::Result<Circuit> circuit = circuit_of(request, "netlist");
        if (!circuit)
            return circuit.error();
        // The subcircuit does not use the grid, yet circuit_of() has already read it, so a bad
        // --from or --points is still reported with this option.
        if (request.subckt)
            return calc::spice_subcircuit(network, circuit->design);
        return calc::spice_bench(network, circuit->design, circuit->grid);
    }
    case Command::touchstone: {
        const calc::Network network = network_named(request.networks.front());
        const runtime::Result<Circuit> circuit = circuit_of(request, "touchstone");
        if (!circuit)
            return circuit.error();
        return calc::touchstone(network, circuit->design, circuit->grid);
    }
    case Command::plot: {
        // Networks keep the order of the request, and a name that appears twice there is passed on
        // twice.
        std::vector<calc::Network> shown;
        for (const std::string& name : request.networks)
            shown.push_back(network_named(name));
        if (shown.empty()) // all four
            for (const calc::NetworkInfo& about : calc::networks)
                shown.push_back(about.network);
        const runtime::Result<Circuit> circuit = circuit_of(request, "plot");
        if (!circuit)
            return circuit.error();
        // sweep_of() accepts one point, which the other circuit commands can use, so the plot sets
        // its own minimum here.
        if (circuit->grid.points < 2)
            throw UsageError("a plot needs at least two frequencies; give --points 2 or more.");
        return calc::response_plot(shown, circuit->design, circuit->grid);
    }
    case Command::help:
        return std::string(help_text());
    case Command::version:
        return std::string("halvern-cli " HALVERN_VERSION "\n");
    }
    return std::string();
}

} // namespace

// Nothing reaches out until output_of() has succeeded, which is why a failed calculation leaves it
// empty. Only a failed write can leave part of the output behind.
int run(std::span<const char* const> argv, std::ostream& out, std::ostream& err) {
    const auto fail = [&](int status, std::string_view message) {
        err << "halvern-cli: " << message << '\n';
        return status;
    };
    try {
        // Skips the program name; argv may be empty, and stepping over a first element would then
        // pass its end.
        std::vector<std::string_view> args(argv.begin() + (argv.empty() ? 0 : 1), argv.end());
        const runtime::Result<std::string> output = output_of(parse_arguments(args));
        if (!output) {
            const runtime::Error& error = output.error();
            // A text that is not a number counts as bad usage and exits with 2; other errors of a
            // calculation exit with 1.
            return fail(error.kind == runtime::ErrorKind::not_a_number ? usage_error
                                                                       : calculation_failed,
                        error.text());
        }
        // Cleared first, so that a value left by an earlier call is not taken for the reason of a
        // failed write.
        errno = 0;
        out << *output;
        // The stream may hold the text in its buffer, so a failure can show only at the flush; the
        // state is tested after it.
        out.flush();
        if (out)
            return success;
        // A full disk, a reader that closed its pipe: the system's words say which.
        std::string message = "the output could not be written";
        // With errno still 0 there is no reason to name, and the message goes without the
        // parentheses.
        if (errno != 0)
            message += std::string(" (") + std::strerror(errno) + ')';
        return fail(calculation_failed,
                    message + "; write it to a disk with room, or to a reader that takes it all.");
    } catch (const UsageError& error) {
        return fail(usage_error, error.what());
    } catch (const std::exception& error) {
        // Catches what no other path handles, such as running out of memory, so the program still
        // ends with a message and a status.
        return fail(calculation_failed, error.what());
    }
}

} // namespace halvern::cli
