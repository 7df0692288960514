// What every fuzz target holds a result to. A broken promise aborts, which libFuzzer reports.
#pragma once

#include "calc/fields.h"
#include "runtime/display_pattern.h"
#include "runtime/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace halvern::fuzzing {

[[noreturn]] inline void broken(const char* promise, std::string_view text = {}) {
    std::fprintf(stderr, "broken promise: %s [%.*s]\n", promise, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

inline void require(bool holds, const char* promise, std::string_view text = {}) {
    if (!holds)
        broken(promise, text);
}

// Two blanks, an optional minus, the integer digits without a leading zero (but a lone one),
// a point and exactly the pattern's decimals.
inline void require_display_shape(std::string_view text, const runtime::DisplayPattern& pattern) {
    require(text.substr(0, 2) == "  ", "two leading blanks", text);
    std::size_t i = 2;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t point = text.find('.', i);
    require(point != std::string_view::npos, "a decimal point", text);
    const std::string_view integer = text.substr(i, point - i);
    require(!integer.empty(), "an integer digit", text);
    require(integer.size() == 1 || integer[0] != '0', "no leading zero", text);
    const std::string_view decimals = text.substr(point + 1);
    require(decimals.size() == static_cast<std::size_t>(pattern.decimals()), "fixed decimals",
            text);
    for (const std::string_view digits : {integer, decimals})
        for (const char c : digits)
            require(c >= '0' && c <= '9', "only digits", text);
}

// The text reads back to the value within half a unit of its last place, give or take the
// spacing of doubles near the value.
inline void require_reads_back(double value, std::string_view text,
                               const runtime::DisplayPattern& pattern) {
    const runtime::Result<double> read = runtime::to_double(text, {"value", "1.0"});
    require(read.has_value(), "reads back", text);
    const double back = *read;
    const double half_unit = 0.5 * std::pow(10.0, -pattern.decimals());
    const double slack = std::fabs(value) * std::numeric_limits<double>::epsilon() * 2;
    require(std::fabs(back - value) <= half_unit * (1 + 1e-9) + slack, "reads back", text);
    if (text.find('-') != std::string_view::npos)
        require(back != 0.0, "no minus sign on zero", text);
}

// A finite value shown by each of the fields' patterns, and read back.
inline void require_shown_and_read_back(double value) {
    for (const runtime::DisplayPattern& pattern : {calc::two_decimals, calc::one_decimal}) {
        const runtime::Result<std::string> shown = runtime::format(value, pattern);
        require(shown.has_value(), "a finite value is shown");
        require_display_shape(*shown, pattern);
        require_reads_back(value, *shown, pattern);
    }
}

} // namespace halvern::fuzzing
