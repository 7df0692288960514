#include "calc/parameter_recovery.h"

#include "calc/calculations.h"
#include "calc/constants.h"
#include "calc/step.h"

namespace halvern::calc {
namespace {

// The inverse of synthesis's 3rd-order pi, whose Ls and Cp each have reactance Z0 at F0: F0 is
// their series resonance, 1 / (2 pi sqrt(Ls Cp)), and Z0 the reactance of each there,
// omega Ls = sqrt(Ls / Cp) (Pozar, Microwave Engineering, 4th ed., section 6.1).
constexpr std::string_view opposite_signs =
    "Ls and Cp have opposite signs; enter an Ls and a Cp of the same sign.";

} // namespace

runtime::Result<double> resonant_frequency(double Ls, double Cp) {
    // nH x pF is 1e-21 s^2; times 0.001 gives ns^2, so F0 comes out in GHz.
    const runtime::Result<double> x =
        detail::step({.overflow = "Ls \xC3\x97 Cp is too large; enter a smaller Ls or Cp."},
                     runtime::direct_product(Ls, Cp, 0.001));
    if (!x)
        return x;
    const runtime::Result<double> r =
        detail::step({.invalid = opposite_signs}, runtime::square_root(*x));
    if (!r)
        return r;
    return detail::step(
        {.zero_divisor = "Ls \xC3\x97 Cp is zero or too small; enter a non-zero Ls and Cp."},
        runtime::quotient(1.0, runtime::product(runtime::product(2.0, PI_APPROX), *r)));
}

runtime::Result<double> realised_impedance(double Ls, double Cp) {
    // nH / pF is 1000 ohms^2.
    const runtime::Result<double> y =
        detail::step({.zero_divisor = "Cp is zero; enter a non-zero Cp.",
                      .overflow = "Ls / Cp is too large; enter a smaller Ls or a larger Cp."},
                     runtime::direct_quotient(Ls, 1000.0, Cp));
    if (!y)
        return y;
    return detail::step({.invalid = opposite_signs}, runtime::square_root(*y));
}

runtime::Result<void> calculate_parameters(FieldStore& fields) {
    const CalculationInfo& about = info(Calculation::parameters);
    {
        const auto failed = [&](const runtime::Error& error) {
            return error.in_context(about.not_calculated);
        };
        const runtime::Result<double> Cp = read_number(fields, Field::Cp);
        if (!Cp)
            return failed(Cp.error());
        const runtime::Result<double> Ls = read_number(fields, Field::Ls);
        if (!Ls)
            return failed(Ls.error());
        const runtime::Result<double> f0 = resonant_frequency(*Ls, *Cp);
        if (!f0)
            return failed(f0.error());
        if (runtime::Result<void> written = write_number(fields, Field::f0, *f0); !written)
            return failed(written.error());
    }
    // From here on f0_txt holds a new text, and the message must not say otherwise.
    const auto failed = [&](const runtime::Error& error) {
        return error.in_context(about.partly_calculated);
    };
    const runtime::Result<double> Ls = read_number(fields, Field::Ls);
    if (!Ls)
        return failed(Ls.error());
    const runtime::Result<double> Cp = read_number(fields, Field::Cp);
    if (!Cp)
        return failed(Cp.error());
    const runtime::Result<double> z0 = realised_impedance(*Ls, *Cp);
    if (!z0)
        return failed(z0.error());
    if (runtime::Result<void> written = write_number(fields, Field::z0, *z0); !written)
        return failed(written.error());
    return {};
}

} // namespace halvern::calc
