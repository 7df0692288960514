#include "cli/program.h"

#include "calc/element_synthesis.h"
#include "calc/parameter_recovery.h"
#include "cli/arguments.h"
#include "cli/circuits.h"
#include "cli/inputs.h"
#include "cli/report.h"
#include "runtime/number_text.h"
#include "runtime/runtime_error.h"

#include <charconv>
#include <string>
#include <vector>

#ifndef HALVERN_VERSION
#error "the build gives HALVERN_VERSION"
#endif

namespace halvern::cli {
namespace {

using calc::Field;

calc::CircuitElements elements_for(const Input& z0, const Input& f0) {
    try {
        return calc::circuit_elements(z0.value, f0.value);
    } catch (const runtime::RuntimeError&) {
        const std::pair<Field, std::string> texts[] = {{Field::z0, z0.text()},
                                                       {Field::f0, f0.text()}};
        raise_as_window(Calculation::elements, texts);
    }
}

std::string elements(const Request& request) {
    const Inputs z0s = expand(Calculation::elements, Field::z0, "--z0", request.z0);
    const Inputs f0s = expand(Calculation::elements, Field::f0, "--f0", request.f0);
    if (z0s.values.size() * f0s.values.size() > most_results)
        throw UsageError("the sweep gives more than " + std::to_string(most_results) +
                         " results; sweep fewer values.");
    Report report(elements_layout(), request.format, request.digits, z0s.swept || f0s.swept);
    report.reserve(z0s.values.size() * f0s.values.size());
    for (const Input& z0 : z0s.values)
        for (const Input& f0 : f0s.values) {
            const calc::CircuitElements e = elements_for(z0, f0);
            // In the order of the form's labels.
            const double values[] = {e.Ls, e.Cp, e.Cp_trap,  e.Lp_trap,  e.Lpi,     e.Cpi,
                                     e.Lt, e.Ct, e.Cpi_trap, e.Lpi_trap, e.Ct_trap, e.Lt_trap};
            const double inputs[] = {z0.value, f0.value};
            report.add(inputs, values);
        }
    return report.finish();
}

std::string parameters(const Request& request) {
    const Inputs lss = expand(Calculation::parameters, Field::Ls, "--ls", request.ls);
    const Inputs cps = expand(Calculation::parameters, Field::Cp, "--cp", request.cp);
    if (lss.values.size() * cps.values.size() > most_results)
        throw UsageError("the sweep gives more than " + std::to_string(most_results) +
                         " results; sweep fewer values.");
    Report report(parameters_layout(), request.format, request.digits, lss.swept || cps.swept);
    report.reserve(lss.values.size() * cps.values.size());
    for (const Input& ls : lss.values)
        for (const Input& cp : cps.values) {
            double values[2];
            try {
                values[0] = calc::resonant_frequency(ls.value, cp.value);
                values[1] = calc::realised_impedance(ls.value, cp.value);
            } catch (const runtime::RuntimeError&) {
                const std::pair<Field, std::string> texts[] = {{Field::Ls, ls.text()},
                                                               {Field::Cp, cp.text()}};
                raise_as_window(Calculation::parameters, texts);
            }
            const double inputs[] = {ls.value, cp.value};
            report.add(inputs, values);
        }
    return report.finish();
}

calc::Network network_named(std::string_view name) {
    for (const calc::NetworkInfo& about : calc::networks)
        if (about.name == name)
            return about.network;
    throw UsageError("--network \"" + std::string(name) +
                     "\" is not a network; use pi3, pi3-traps, pi6 or pi6-traps.");
}

// One design, for the commands that build a circuit of it.
Design design_of(const Request& request, std::string_view command) {
    const Inputs z0 = expand(Calculation::elements, Field::z0, "--z0", request.z0);
    const Inputs f0 = expand(Calculation::elements, Field::f0, "--f0", request.f0);
    if (z0.swept || f0.swept)
        throw UsageError(std::string(command) +
                         " takes one --z0 and one --f0; run it once for each design.");
    const Design design{z0.values[0].value, f0.values[0].value,
                        elements_for(z0.values[0], f0.values[0])};
    // Only now, so that a zero gets the window's message.
    if (!(design.z0 > 0.0))
        throw runtime::RuntimeError(runtime::ErrorKind::invalid_argument,
                                    "the ports are terminated in Z0, which must be above zero; "
                                    "enter a positive Z0.");
    if (!(design.f0 > 0.0))
        throw runtime::RuntimeError(runtime::ErrorKind::invalid_argument,
                                    "the network is analysed around F0, which must be above "
                                    "zero; enter a positive F0.");
    return design;
}

double frequency_option(const std::optional<std::string>& text, std::string_view option,
                        double otherwise) {
    if (!text)
        return otherwise;
    return runtime::to_double(*text, {option, "1.88"});
}

Sweep sweep_of(const Request& request, const Design& design) {
    Sweep sweep{frequency_option(request.from, "--from", 0.1 * design.f0),
                frequency_option(request.to, "--to", 3.0 * design.f0), netlist_points};
    if (request.points) {
        const std::string& text = *request.points;
        const auto [end, ec] =
            std::from_chars(text.data(), text.data() + text.size(), sweep.points);
        if (ec != std::errc{} || end != text.data() + text.size() || sweep.points == 0 ||
            sweep.points > most_results + 1)
            throw UsageError("--points \"" + text + "\" is not a whole number from 1 to " +
                             std::to_string(most_results + 1) + "; give one like --points 601.");
    }
    if (sweep.from < 0.0)
        throw UsageError("--from is below 0 GHz; give a frequency of 0 or more.");
    if (sweep.points > 1 && !(sweep.from < sweep.to))
        throw UsageError("--to is not above --from; give a --to above --from, or --points 1.");
    return sweep;
}

std::string output_of(const Request& request) {
    switch (request.command) {
    case Command::elements:
        return elements(request);
    case Command::parameters:
        return parameters(request);
    case Command::netlist: {
        const calc::Network network = network_named(*request.network);
        return spice_netlist(network, design_of(request, "netlist"));
    }
    case Command::touchstone: {
        const calc::Network network = network_named(*request.network);
        const Design design = design_of(request, "touchstone");
        return touchstone(network, design, sweep_of(request, design));
    }
    case Command::help:
        return std::string(help_text());
    case Command::version:
        return "halvern-cli " HALVERN_VERSION "\n";
    }
    return {};
}

} // namespace

int run(std::span<const char* const> argv, std::ostream& out, std::ostream& err) {
    const auto fail = [&](int status, std::string_view message) {
        err << "halvern-cli: " << message << '\n';
        return status;
    };
    try {
        std::vector<std::string_view> args(argv.begin() + (argv.empty() ? 0 : 1), argv.end());
        const std::string output = output_of(parse_arguments(args));
        out << output;
        out.flush();
        return out ? success : fail(calculation_failed, "the output could not be written.");
    } catch (const UsageError& error) {
        return fail(usage_error, error.what());
    } catch (const runtime::RuntimeError& error) {
        return fail(error.kind() == runtime::ErrorKind::not_a_number ? usage_error
                                                                     : calculation_failed,
                    error.what());
    } catch (const std::exception& error) {
        return fail(calculation_failed, error.what());
    }
}

} // namespace halvern::cli
