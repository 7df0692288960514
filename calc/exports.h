// What the exported files share: a design, the frequencies it is analysed at and numbers
// written in full. The writers (touchstone.h, spice_netlist.h, response_plot.h) are pure
// functions of these to a file's text or the failure that stood in its way, for every front end.
#pragma once

#include "calc/fields.h"
#include "calc/two_port.h"
#include "runtime/error.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace halvern::calc {

struct Design {
    double z0;            // ohms, above zero
    double f0;            // GHz, above zero
    FieldValues elements; // nH and pF, as synthesis gives them
};

// The design of a Z0 and F0 as the circuit-elements button computes its elements; fails with
// that calculation's message, then where Z0 or F0 is not above zero, which a circuit between
// two terminated ports needs and the calculation does not.
runtime::Result<Design> design_of(double z0, double f0);

// Evenly spaced frequencies in GHz, from and to included.
struct FrequencyGrid {
    double from, to;
    std::size_t points;
};

// 0.1 F0 to 3 F0 in steps of 0.01 F0, so that F0 and 2 F0 are among its points (the 91st and
// the 191st).
inline constexpr std::size_t default_grid_points = 291;
FrequencyGrid default_grid(double f0);

// The i-th frequency as the decimal it stands for: 0.188 + 190 x 0.0188 is 3.76, not the
// 3.7600000000000002 that the doubles' sum gives. The first and last are from and to exactly.
double frequency_at(const FrequencyGrid& grid, std::size_t i);

// The value rounded to 15 significant digits, all that a double always holds: a value that a
// short decimal stands for, computed with rounding, comes back as that decimal's double.
double as_decimal(double value);

// The shortest text that reads back to the same double.
inline void append_shortest(std::string& out, double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}
inline std::string shortest(double value) {
    std::string text;
    append_shortest(text, value);
    return text;
}

// "! Halvern pi3 (Cp, Ls, Cp): Z0 50 ohms, F0 1.88 GHz": what a file holds, after comment.
std::string title_line(std::string_view comment, Network network, const Design& design);

// The failure where an element's reactance at a frequency is beyond the range of a double.
runtime::Error out_of_range(double ghz);

} // namespace halvern::calc
