/*
 * Computes the two calculations from plain numbers, behind the table's compute pointers, and words
 * their failures as the window does. A calculation gives its full set of results or an error,
 * never a part of them.
 */
#include "calc/calculations.h"

namespace halvern::calc {

// info() indexes the table by the enumeration's value, so a row out of place would run the wrong
// calculation.
static_assert(
    [] {
        for (std::size_t i = 0; i < calculations.size(); ++i)
            if (static_cast<std::size_t>(calculations[i].calculation) != i)
                return false;
        return true;
    }(),
    "the calculation table is in the order of the enumeration");

namespace detail {

// Ls 4.23 and Cp 1.69 give F0 about 1.88 and Z0 about 50.03. The other values, the inputs
// included, stay 0 in the result.
runtime::Result<FieldValues> compute_parameters(const FieldValues& inputs) {
    const std::string_view context = info(Calculation::parameters).not_calculated;
    const double Ls = inputs[Field::Ls];
    const double Cp = inputs[Field::Cp];
    FieldValues results;
    const runtime::Result<double> f0 = resonant_frequency(Ls, Cp);
    if (!f0)
        return f0.error().in_context(context);
    results[Field::f0] = *f0;
    // Nothing is shown until both are known, so a failure here has not calculated F0 either.
    const runtime::Result<double> z0 = realised_impedance(Ls, Cp);
    if (!z0)
        return z0.error().in_context(context);
    results[Field::z0] = *z0;
    return results;
}

// Only the twelve elements are filled; Z0 and F0 stay 0 in the result.
runtime::Result<FieldValues> compute_circuit_elements(const FieldValues& inputs) {
    runtime::Result<FieldValues> e = circuit_elements(inputs[Field::z0], inputs[Field::f0]);
    if (!e)
        return e.error().in_context(info(Calculation::circuit_elements).not_calculated);
    return e;
}

} // namespace detail

runtime::Result<double> input_number(Calculation calculation, Field field, std::string_view text) {
    runtime::Result<double> number = to_number(field, text);
    if (!number)
        return number.error().in_context(info(calculation).not_calculated);
    return number;
}

} // namespace halvern::calc
