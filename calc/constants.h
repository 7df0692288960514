// Constants that both calculations share.
#pragma once

namespace halvern::calc {

// The program has always used this 7-digit pi, not the full-precision one: its results are
// defined by it, and recovery inverts synthesis only because both use the same value.
inline constexpr double PI_APPROX = 3.1415926;

// The formulas' small integers 1 and 2 were 16-bit integers that the arithmetic widened to
// double, which is exact; they are written here as the doubles they became. The other numbers
// (0.001, 0.75, 1000, 3, 6, and synthesis's sin and cos of 22.5 degrees) were doubles already.

} // namespace halvern::calc
