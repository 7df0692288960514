// Numbers to display text by a pattern such as "  ##0.00": literal leading characters, then
// integer placeholders ('#' a digit only where significant, '0' a digit always), a point and
// '0' decimal placeholders.
#pragma once

#include "runtime/error.h"

#include <string>
#include <string_view>

namespace halvern::runtime {

namespace detail {
// Not constexpr on purpose: reaching it while a pattern is checked at compile time makes the
// program ill-formed, so a bad pattern cannot be built.
void invalid_display_pattern(const char* why);
} // namespace detail

class DisplayPattern {
public:
    consteval DisplayPattern(const char* pattern) { // NOLINT(google-explicit-constructor)
        std::string_view text(pattern);
        std::size_t i = 0;
        while (i < text.size() && text[i] != '#' && text[i] != '0' && text[i] != '.')
            ++i;
        prefix_ = text.substr(0, i);
        bool seen_zero = false;
        for (; i < text.size() && text[i] != '.'; ++i) {
            if (text[i] == '0') {
                seen_zero = true;
                ++integer_digits_;
            } else if (text[i] != '#' || seen_zero) {
                detail::invalid_display_pattern("integer part must be '#'s then '0's");
            }
        }
        if (integer_digits_ == 0)
            detail::invalid_display_pattern("at least one '0' before the point");
        if (i < text.size()) {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '0')
                    detail::invalid_display_pattern("decimals must be '0's");
                ++decimals_;
            }
        }
    }

    constexpr std::string_view prefix() const noexcept { return prefix_; }
    constexpr int integer_digits() const noexcept { return integer_digits_; }
    constexpr int decimals() const noexcept { return decimals_; }

    // The same digits with another number of decimals, for a reader who asks for more.
    constexpr DisplayPattern with_decimals(int decimals) const noexcept {
        DisplayPattern other = *this;
        other.decimals_ = decimals;
        return other;
    }
    // The same digits without the leading characters.
    constexpr DisplayPattern without_prefix() const noexcept {
        DisplayPattern other = *this;
        other.prefix_ = {};
        return other;
    }

private:
    std::string_view prefix_;
    int integer_digits_ = 0;
    int decimals_ = 0;
};

// The value correctly rounded from its exact binary value to the pattern's decimals, with the
// whole integer part; a minus sign right after the prefix; a value that rounds to zero has none.
// A value that is not finite is an overflow.
Result<std::string> format(double value, const DisplayPattern& pattern);
// The same text appended to text, for writers of many numbers; on failure text is unchanged.
Result<void> append_formatted(std::string& text, double value, const DisplayPattern& pattern);

} // namespace halvern::runtime
