// Text to number: a field's whole text must be one decimal number.
#pragma once

#include "runtime/error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvern::runtime {

// What a field holds, for messages: 'F0 "1,88" is not a number; use digits and a point, like 1.88.'
struct Quantity {
    std::string_view name;    // "F0"
    std::string_view example; // "1.88"
};

// Reads blanks (space, tab, CR, LF, VT, FF), an optional sign, digits with at most one point, an
// optional exponent and blanks, and gives the correctly rounded double. Anything else is
// not_a_number, an empty or all-blank text said to be empty; a magnitude beyond the double range
// is an overflow; one too small reads as 0 or a subnormal.
Result<double> to_double(std::string_view text, const Quantity& quantity);

// A plain decimal of at most 15 digits and no exponent, "-0.025", as an integer and its count
// of decimals (-25 and 3): every such number is exactly the double its text reads as.
struct ShortDecimal {
    std::int64_t digits = 0;
    int decimals = 0;
};
// The same reading as to_double's; nothing for any other text.
std::optional<ShortDecimal> short_decimal(std::string_view text);

// A plain decimal as std::from_chars reads it ("-1.88e-05": an optional minus, digits with at
// most one point, an optional exponent), correctly rounded; nothing unless the whole text is one
// in the double range. For code that takes a value through its decimal text: the WebAssembly
// build's libc++ has no from_chars for doubles.
std::optional<double> decimal_value(std::string_view text);

// The text as a message quotes it: shortened, each control character written as in C ("\n",
// "\r", "\t", "\x01"), never as a blank.
std::string quoted_for_message(std::string_view text);

} // namespace halvern::runtime
