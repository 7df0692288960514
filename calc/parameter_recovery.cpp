#include "calc/parameter_recovery.h"

#include "calc/constants.h"
#include "calc/step.h"
#include "runtime/checked_math.h"
#include "runtime/display_pattern.h"

namespace halvern::calc {
namespace {

// The inverse of synthesis's 3rd-order pi, whose Ls and Cp each have reactance Z0 at F0: F0 is
// their series resonance, 1 / (2 pi sqrt(Ls Cp)), and Z0 the reactance of each there,
// omega Ls = sqrt(Ls / Cp) (Pozar, Microwave Engineering, 4th ed., section 6.1).
constexpr std::string_view opposite_signs =
    "Ls and Cp have opposite signs; enter an Ls and a Cp of the same sign.";

} // namespace

double resonant_frequency(double Ls, double Cp) {
    // nH x pF is 1e-21 s^2; times 0.001 gives ns^2, so F0 comes out in GHz.
    const double x =
        detail::step({.overflow = "Ls \xC3\x97 Cp is too large; enter a smaller Ls or Cp."},
                     [&] { return runtime::direct_product(Ls, Cp, 0.001); });
    const double r =
        detail::step({.invalid = opposite_signs}, [&] { return runtime::square_root(x); });
    return detail::step(
        {.zero_divisor = "Ls \xC3\x97 Cp is zero or too small; enter a non-zero Ls and Cp."}, [&] {
            return runtime::quotient(1.0, runtime::product(runtime::product(2.0, PI_APPROX), r));
        });
}

double realised_impedance(double Ls, double Cp) {
    // nH / pF is 1000 ohms^2.
    const double y =
        detail::step({.zero_divisor = "Cp is zero; enter a non-zero Cp.",
                      .overflow = "Ls / Cp is too large; enter a smaller Ls or a larger Cp."},
                     [&] { return runtime::direct_quotient(Ls, 1000.0, Cp); });
    return detail::step({.invalid = opposite_signs}, [&] { return runtime::square_root(y); });
}

void calculate_parameters(FieldStore& fields) {
    try {
        const double Cp = read_number(fields, Field::Cp);
        const double Ls = read_number(fields, Field::Ls);
        fields.replace_text(Field::f0,
                            runtime::format(resonant_frequency(Ls, Cp), runtime::two_decimals));
    } catch (const runtime::RuntimeError& error) {
        throw error.in_context("Z0 and F0 were not calculated");
    }
    // From here on f0_txt holds a new text, and the message must not say otherwise.
    try {
        const double Ls = read_number(fields, Field::Ls);
        const double Cp = read_number(fields, Field::Cp);
        fields.replace_text(Field::z0,
                            runtime::format(realised_impedance(Ls, Cp), runtime::one_decimal));
    } catch (const runtime::RuntimeError& error) {
        throw error.in_context("F0 was calculated, but Z0 was not");
    }
}

} // namespace halvern::calc
