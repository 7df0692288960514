// Constants that both calculations share.
#pragma once

namespace halvern::calc {

// The program has always used this 7-digit pi, not the full-precision one: its results are
// defined by it, and recovery inverts synthesis only because both use the same value.
inline constexpr double PI_APPROX = 3.1415926;

} // namespace halvern::calc
