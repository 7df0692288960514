#include "calc/element_synthesis.h"

#include "calc/calculations.h"
#include "calc/constants.h"
#include "calc/step.h"
#include "runtime/checked_math.h"

#include <utility>

namespace halvern::calc {
namespace {

using runtime::Checked;
using Number = runtime::Result<double>;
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
Number omega_at(double f0) {
    return detail::step({.overflow = "F0 is too large; enter a smaller F0."},
                        product(product(2.0, PI_APPROX), f0));
}

// Susceptance 1 / Z0 at omega: pF from ohms and omega in 1e9 rad/s.
Number shunt_capacitance(double omega, double z0) {
    const Number omega_z0 = detail::step(
        {.overflow = "Z0 \xC3\x97 F0 is too large; enter a smaller Z0 or F0."}, product(omega, z0));
    if (!omega_z0)
        return omega_z0;
    return detail::step({.zero_divisor = "Z0 \xC3\x97 F0 is zero; enter a non-zero Z0 and F0.",
                         .overflow = "Z0 \xC3\x97 F0 is too small; enter a larger Z0 or F0."},
                        quotient(1000.0, *omega_z0));
}

// Reactance Z0 at omega, in nH.
Number series_inductance(double z0, double omega) {
    return detail::step({.overflow = "Z0 / F0 is too large; enter a smaller Z0 or a larger F0."},
                        quotient(z0, omega));
}

// Everything else follows from the 3rd-order pair: sin 45 degrees enters as 2 sin cos 22.5,
// tan 22.5 as sin / cos; each trap resonates at 2 F0 with 0.75 times the capacitor it replaces.
runtime::Result<FieldValues> networks_from(double Cp, double Ls) {
    const Checked Cpi = quotient(product(Cp, SIN_22_5), COS_22_5);
    const Checked Ct = product(product(product(2.0, Cp), SIN_22_5), COS_22_5);
    const std::pair<Field, Checked> values[] = {
        {Field::Cp, Cp},
        {Field::Ls, Ls},
        {Field::Lpi, product(product(product(2.0, SIN_22_5), COS_22_5), Ls)},
        {Field::Cpi, Cpi},
        {Field::Lt, quotient(product(Ls, SIN_22_5), COS_22_5)},
        {Field::Ct, Ct},
        {Field::Cp_trap, product(0.75, Cp)},
        {Field::Lp_trap, quotient(Ls, 3.0)},
        {Field::Cpi_trap, product(0.75, Cpi)},
        {Field::Lpi_trap, quotient(quotient(product(Ls, COS_22_5), SIN_22_5), 3.0)},
        {Field::Ct_trap, product(0.75, Ct)},
        {Field::Lt_trap, quotient(quotient(quotient(Ls, COS_22_5), SIN_22_5), 6.0)},
    };
    FieldValues e;
    for (const auto& [field, value] : values) {
        if (!value)
            return detail::step({.overflow = too_large_elements}, value).error();
        e[field] = *value;
    }
    return e;
}

// The order in which the window's fields are written, from Cp_txt to Lt_trap_txt.
constexpr Field write_order[] = {Field::Cp,       Field::Ls,       Field::Lpi,     Field::Cpi,
                                 Field::Lt,       Field::Ct,       Field::Cp_trap, Field::Lp_trap,
                                 Field::Cpi_trap, Field::Lpi_trap, Field::Ct_trap, Field::Lt_trap};

} // namespace

runtime::Result<FieldValues> circuit_elements(double z0, double f0) {
    const Number omega = omega_at(f0);
    if (!omega)
        return omega.error();
    const Number Cp = shunt_capacitance(*omega, z0);
    if (!Cp)
        return Cp.error();
    const Number Ls = series_inductance(z0, *omega);
    if (!Ls)
        return Ls.error();
    return networks_from(*Cp, *Ls);
}

runtime::Result<void> calculate_circuit_elements(FieldStore& fields) {
    const std::string_view context = info(Calculation::circuit_elements).not_calculated;
    const auto failed = [&](const runtime::Error& error) { return error.in_context(context); };
    const Number f0 = read_number(fields, Field::f0);
    if (!f0)
        return failed(f0.error());
    const Number omega = omega_at(*f0);
    if (!omega)
        return failed(omega.error());
    const Number z0_for_cp = read_number(fields, Field::z0);
    if (!z0_for_cp)
        return failed(z0_for_cp.error());
    const Number Cp = shunt_capacitance(*omega, *z0_for_cp);
    if (!Cp)
        return failed(Cp.error());
    const Number z0_for_ls = read_number(fields, Field::z0);
    if (!z0_for_ls)
        return failed(z0_for_ls.error());
    const Number Ls = series_inductance(*z0_for_ls, *omega);
    if (!Ls)
        return failed(Ls.error());
    const runtime::Result<FieldValues> e = networks_from(*Cp, *Ls);
    if (!e)
        return failed(e.error());
    for (const Field field : write_order)
        if (runtime::Result<void> written = write_number(fields, field, (*e)[field]); !written)
            return failed(written.error());
    return {};
}

} // namespace halvern::calc
