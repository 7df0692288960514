// Numbers as the console program writes them where no display rounding applies.
#pragma once

#include <charconv>
#include <string>

namespace halvern::cli {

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

} // namespace halvern::cli
