// Text to number: a field's whole text must be one decimal number.
#pragma once

#include <string>
#include <string_view>

namespace halvern::runtime {

// What a field holds, for messages: 'F0 "1,88" is not a number; use digits and a point, like 1.88.'
struct Quantity {
    std::string_view name;    // "F0"
    std::string_view example; // "1.88"
};

// Reads blanks, an optional sign, digits with at most one point, an optional exponent and
// blanks, and gives the correctly rounded double. Anything else raises not_a_number; a
// magnitude beyond the double range raises overflow; one too small reads as 0 or a subnormal.
double to_double(std::string_view text, const Quantity& quantity);

// The text as a message quotes it: shortened, without control characters.
std::string quoted_for_message(std::string_view text);

} // namespace halvern::runtime
