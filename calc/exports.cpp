/*
 * Prepares what the exported files have in common. design_of turns Z0 and F0 into a checked
 * design, default_grid and frequency_at spread the analysis over frequencies around F0, and
 * title_line and out_of_range word the heading and the failure. Computed frequencies pass through
 * as_decimal, which drops the noise of binary rounding.
 */
#include "calc/exports.h"

#include "calc/calculations.h"
#include "runtime/number_text.h"

namespace halvern::calc {

double as_decimal(double value) {
    // Read back as from_chars reads it, which the WebAssembly build's libc++ has not for doubles.
    char digits[32];
    // The longest text is a sign, 15 digits, a point and an exponent such as e-308, 22 characters
    // in all, so the buffer cannot run out.
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    // A text that cannot be read back leaves the value unrounded.
    return runtime::decimal_value(std::string_view(digits, written.ptr)).value_or(value);
}

// A negative Z0 or F0 can pass the calculation and is refused only here; the negated comparisons
// refuse a NaN as well.
runtime::Result<Design> design_of(double z0, double f0) {
    FieldValues given;
    given[Field::z0] = z0;
    given[Field::f0] = f0;
    const runtime::Result<FieldValues> elements =
        info(Calculation::circuit_elements).compute(given);
    if (!elements)
        return elements.error();
    // Only now, so that a zero gets the window's message.
    if (!(z0 > 0.0))
        return runtime::Error{runtime::ErrorKind::invalid_argument,
                              "the ports are terminated in Z0, which must be above zero; enter a "
                              "positive Z0.",
                              {}};
    if (!(f0 > 0.0))
        return runtime::Error{runtime::ErrorKind::invalid_argument,
                              "the network is analysed around F0, which must be above zero; "
                              "enter a positive F0.",
                              {}};
    // The elements hold 0 for Z0 and F0, so the design carries both itself.
    return Design{z0, f0, *elements};
}

FrequencyGrid default_grid(double f0) {
    return {as_decimal(0.1 * f0), as_decimal(3.0 * f0), default_grid_points};
}

double frequency_at(const FrequencyGrid& grid, std::size_t i) {
    if (i == 0)
        return grid.from;
    if (i + 1 >= grid.points)
        return grid.to;
    // Reached only with three points or more, so the divisor is never zero. For F0 1.88 on the
    // default grid, i = 90 gives 0.188 + 5.452 x 90 / 290 = 1.88.
    const double fraction = static_cast<double>(i) / static_cast<double>(grid.points - 1);
    return as_decimal(grid.from + (grid.to - grid.from) * fraction);
}

std::string title_line(std::string_view comment, Network network, const Design& design) {
    std::string out(comment);
    out += " Halvern ";
    out += info(network).name;
    out += " (";
    out += element_list(network);
    out += "): ";
    for (const auto& [field, value] :
         {std::pair{Field::z0, design.z0}, std::pair{Field::f0, design.f0}}) {
        if (field != Field::z0)
            out += ", ";
        out += info(field).quantity;
        out += ' ';
        append_shortest(out, value);
        out += ' ';
        out += info(field).unit;
    }
    out += '\n';
    return out;
}

runtime::Error out_of_range(double ghz) {
    return {runtime::ErrorKind::overflow,
            "at " + shortest(ghz) +
                " GHz an element's reactance is beyond the range of a double, so the "
                "S-parameters cannot be computed; choose lower frequencies.",
            {}};
}

} // namespace halvern::calc
