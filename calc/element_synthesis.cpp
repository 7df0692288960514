#include "calc/element_synthesis.h"

#include "calc/constants.h"
#include "calc/step.h"
#include "runtime/checked_math.h"
#include "runtime/display_pattern.h"

#include <utility>

namespace halvern::calc {
namespace {

using runtime::product;
using runtime::quotient;

// The program has always used these 7-digit values, like its pi; its results are defined by
// them, so they are kept as they are rather than replaced by full-precision sin and cos.
constexpr double SIN_22_5 = 0.3826834;
constexpr double COS_22_5 = 0.9238795;

constexpr std::string_view too_large_elements =
    "an element value is too large to compute; enter a Z0 and F0 of moderate size.";

// The relations used (Pozar, Microwave Engineering, 4th ed.: table 4.1 for the ABCD matrices of
// series and shunt elements, section 6.1 for series resonance):
// - a line of impedance Z0 and electrical length theta has the ABCD matrix
//   [[cos theta, jZ0 sin theta], [j sin theta / Z0, cos theta]]; a pi of shunt B, series X,
//   shunt B has it at one frequency when X = Z0 sin theta and B = tan(theta / 2) / Z0, a T of
//   series X, shunt B, series X when X = Z0 tan(theta / 2) and B = sin theta / Z0;
// - the 3rd-order pi is the 90-degree pi: Ls and Cp each of reactance Z0 at omega;
// - the 6th-order network is a 45-degree pi (Cpi, Lpi) followed by a 45-degree T (Lt, Ct);
// - a trap of 0.75 C in series with L / 3 (L C omega^2 = 1) resonates at 2 omega, and at omega
//   its reactance is -1 / (omega C), that of the capacitor C it replaces.

// 1e9 rad/s from GHz.
double omega_at(double f0) {
    return detail::step({.overflow = "F0 is too large; enter a smaller F0."},
                        [&] { return product(product(2.0, PI_APPROX), f0); });
}

// Susceptance 1 / Z0 at omega: pF from ohms and omega in 1e9 rad/s.
double shunt_capacitance(double omega, double z0) {
    const double omega_z0 =
        detail::step({.overflow = "Z0 \xC3\x97 F0 is too large; enter a smaller Z0 or F0."},
                     [&] { return product(omega, z0); });
    return detail::step({.zero_divisor = "Z0 \xC3\x97 F0 is zero; enter a non-zero Z0 and F0.",
                         .overflow = "Z0 \xC3\x97 F0 is too small; enter a larger Z0 or F0."},
                        [&] { return quotient(1000.0, omega_z0); });
}

// Reactance Z0 at omega, in nH.
double series_inductance(double z0, double omega) {
    return detail::step({.overflow = "Z0 / F0 is too large; enter a smaller Z0 or a larger F0."},
                        [&] { return quotient(z0, omega); });
}

// Everything else follows from the 3rd-order pair: sin 45 degrees enters as 2 sin cos 22.5,
// tan 22.5 as sin / cos; each trap resonates at 2 F0 with 0.75 times the capacitor it replaces.
CircuitElements networks_from(double Cp, double Ls) {
    return detail::step({.overflow = too_large_elements}, [&] {
        CircuitElements e{};
        e.Cp = Cp;
        e.Ls = Ls;
        e.Lpi = product(product(product(2.0, SIN_22_5), COS_22_5), Ls);
        e.Cpi = quotient(product(Cp, SIN_22_5), COS_22_5);
        e.Lt = quotient(product(Ls, SIN_22_5), COS_22_5);
        e.Ct = product(product(product(2.0, Cp), SIN_22_5), COS_22_5);
        e.Cp_trap = product(0.75, Cp);
        e.Lp_trap = quotient(Ls, 3.0);
        e.Cpi_trap = product(0.75, e.Cpi);
        e.Lpi_trap = quotient(quotient(product(Ls, COS_22_5), SIN_22_5), 3.0);
        e.Ct_trap = product(0.75, e.Ct);
        e.Lt_trap = quotient(quotient(quotient(Ls, COS_22_5), SIN_22_5), 6.0);
        return e;
    });
}

} // namespace

CircuitElements circuit_elements(double z0, double f0) {
    const double omega = omega_at(f0);
    return networks_from(shunt_capacitance(omega, z0), series_inductance(z0, omega));
}

void calculate_circuit_elements(FieldStore& fields) {
    try {
        const double omega = omega_at(read_number(fields, Field::f0));
        const double Cp = shunt_capacitance(omega, read_number(fields, Field::z0));
        const double Ls = series_inductance(read_number(fields, Field::z0), omega);
        const CircuitElements e = networks_from(Cp, Ls);

        const std::pair<Field, double> results[] = {
            {Field::Cp, e.Cp},
            {Field::Ls, e.Ls},
            {Field::Lpi, e.Lpi},
            {Field::Cpi, e.Cpi},
            {Field::Lt, e.Lt},
            {Field::Ct, e.Ct},
            {Field::Cp_trap, e.Cp_trap},
            {Field::Lp_trap, e.Lp_trap},
            {Field::Cpi_trap, e.Cpi_trap},
            {Field::Lpi_trap, e.Lpi_trap},
            {Field::Ct_trap, e.Ct_trap},
            {Field::Lt_trap, e.Lt_trap},
        };
        for (const auto& [field, value] : results)
            fields.replace_text(field, runtime::format(value, runtime::two_decimals));
    } catch (const runtime::RuntimeError& error) {
        throw error.in_context("The circuit elements were not calculated");
    }
}

} // namespace halvern::calc
