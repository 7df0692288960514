/*
 * Appends doubles to the caller's string as plain decimals, using std::to_chars, which ignores the
 * locale.
 */
#include "cli/numbers.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace halvern::cli {

void append_plain(std::string& out, double value) {
    char digits[400]; // 1e308 in full, or 2^-1074's 1074 decimals' shortest (at most 325)
    // Adding 0.0 turns -0.0 into 0.0, so a zero gets no minus sign.
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value + 0.0, std::chars_format::fixed);
    out.append(digits, result.ptr);
}

void append_significant(std::string& out, double value, int digits) {
    char buffer[48];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0,
                                       std::chars_format::scientific, digits - 1);
    std::string_view text(buffer, written.ptr);
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string figures(1, text.front());
    if (e > 2)
        figures += text.substr(2, e - 2);
    // 0.0155 at three digits arrives as 1.55e-02: exponent -2 asks for one zero after the point,
    // then 155.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += figures;
        return;
    }
    // 4230 at three digits is 4.23e+03: four whole places for the figures 423, so one zero is
    // added and no point follows.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (figures.size() < whole)
        figures.append(whole - figures.size(), '0');
    out += figures.substr(0, whole);
    if (figures.size() > whole) {
        out += '.';
        out += figures.substr(whole);
    }
}

} // namespace halvern::cli
