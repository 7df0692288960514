#include "runtime/display_pattern.h"

#include "runtime/decimal_shortcuts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace halvern::runtime {

void detail::invalid_display_pattern(const char* /*why*/) {
    // Only reached while a pattern is built at compile time, where reaching it is the error.
    std::abort();
}

Result<void> append_formatted(std::string& text, double value, const DisplayPattern& pattern) {
    if (!std::isfinite(value))
        return Error{
            ErrorKind::overflow, "a value beyond the range of numbers cannot be shown.", {}};

    // The largest double has 309 integer digits; the patterns have a handful of decimals.
    std::array<char, 309 + 1 + 1 + 64> digits; // to_chars writes what is read of it
    // The shortcut writes what to_chars would, in a third of its time in the WebAssembly build.
    const std::optional<std::size_t> short_length =
        fixed_digits(std::fabs(value), pattern.decimals(), digits.data());
    const char* end =
        short_length ? digits.data() + *short_length
                     : std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                     std::chars_format::fixed, pattern.decimals())
                           .ptr;
    const std::string_view shown(digits.data(), static_cast<std::size_t>(end - digits.data()));

    // Fixed notation writes exactly the pattern's decimals, after a point when there are any.
    const auto decimals = static_cast<std::size_t>(pattern.decimals());
    const std::size_t integer_length = shown.size() - (decimals > 0 ? decimals + 1 : 0);
    // Mostly decided by the first digit (a loop: find_first_not_of("0.") searches per digit).
    const bool rounds_to_zero =
        std::all_of(shown.begin(), shown.end(), [](char c) { return c == '0' || c == '.'; });

    if (!pattern.prefix().empty())
        text += pattern.prefix();
    if (std::signbit(value) && !rounds_to_zero)
        text += '-';
    for (auto n = static_cast<std::size_t>(pattern.integer_digits()); n > integer_length; --n)
        text += '0';
    text += shown;
    return {};
}

Result<std::string> format(double value, const DisplayPattern& pattern) {
    std::string text;
    if (Result<void> done = append_formatted(text, value, pattern); !done)
        return std::move(done).error();
    return text;
}

} // namespace halvern::runtime
