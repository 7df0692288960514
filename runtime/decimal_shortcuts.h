// Exact shortcuts for the decimals a field holds and shows: what std::from_chars and
// std::to_chars give (correctly rounded, ties to even), worked out with integers where that is
// cheap, and nothing where it is not. The WebAssembly build's libc++ has no from_chars for
// doubles and a to_chars that costs three times the Linux one there; these run the same on
// both, and tests/decimal_shortcuts_test.cpp holds them to the standard library's.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace halvern::runtime {

// Room for the largest fixed text fixed_digits() writes: 20 digits, a point, 3 decimals.
inline constexpr std::size_t fixed_digits_room = 24;

// A finite magnitude (not negative) as to_chars(fixed, decimals) writes it, for 0 to 3
// decimals, into out; its length, or nothing when the magnitude is 2^64 / 10^decimals or more.
std::optional<std::size_t> fixed_digits(double magnitude, int decimals, char* out);

// The double nearest a plain decimal (digits, at most one point, an optional exponent with an
// optional sign; no sign of its own), when it has at most 15 significant digits and a power of
// ten within 10^-22 to 10^22 (Clinger's fast path: one exact multiply or divide); else nothing.
std::optional<double> exact_decimal(std::string_view text);

} // namespace halvern::runtime
