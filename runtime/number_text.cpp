#include "runtime/number_text.h"

#include "runtime/decimal_shortcuts.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace halvern::runtime {
namespace {

// A cell copied from a spreadsheet ends in a line break, CR LF on Windows: every white space of
// the C locale is a blank around a number.
constexpr bool is_blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r'); // tab, LF, VT, FF, CR
}

bool is_all_blank(std::string_view text) {
    for (const char c : text)
        if (!is_blank(c))
            return false;
    return true;
}
constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A number's parts, as the accepted form splits it.
struct NumberForm {
    bool negative = false;
    std::string_view mantissa; // digits and at most one point
    // Power of ten of the first significant digit (1 for "1", -1 for "0.1"), saturated;
    // only used to tell overflow from underflow.
    std::int64_t magnitude = 0;
    bool all_zero = true;
    bool has_exponent = false;
};

// Digit counts and magnitudes stop growing here, far beyond any double's range: a count never
// passes it, an exponent stops growing once past half of it, so no sum of the two overflows.
constexpr std::int64_t count_limit = std::int64_t{1} << 60;

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    const std::int64_t sum = a + b;
    return sum > count_limit ? count_limit : (sum < -count_limit ? -count_limit : sum);
}

std::optional<NumberForm> parse_form(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && is_blank(text[i]))
        ++i;
    std::size_t end = n;
    while (end > i && is_blank(text[end - 1]))
        --end;

    NumberForm form;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        form.negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissa_start = i;
    bool seen_point = false;
    std::size_t digits = 0;
    std::int64_t integer_digits = 0; // significant digits before the point
    std::int64_t leading_zeros = 0;  // zeros after the point before the first significant digit
    for (; i < end; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seen_point)
                return std::nullopt;
            seen_point = true;
        } else if (is_digit(c)) {
            ++digits;
            if (c != '0')
                form.all_zero = false;
            if (!seen_point) {
                if (!form.all_zero && integer_digits < count_limit)
                    ++integer_digits;
            } else if (form.all_zero && leading_zeros < count_limit) {
                ++leading_zeros;
            }
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    form.mantissa = text.substr(mantissa_start, i - mantissa_start);

    std::int64_t exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        form.has_exponent = true;
        ++i;
        bool exponent_negative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        if (i == end || !is_digit(text[i]))
            return std::nullopt;
        for (; i < end && is_digit(text[i]); ++i) {
            if (exponent < count_limit / 2)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponent_negative)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;
    form.magnitude = saturating_add(integer_digits > 0 ? integer_digits : -leading_zeros, exponent);
    return form;
}

// 'F0 "1,88" ' + what is wrong and how to mend it + ', like 1.88.'
std::string message_about(std::string_view text, const Quantity& quantity,
                          std::string_view complaint) {
    std::string message(quantity.name);
    message += " \"";
    message += quoted_for_message(text);
    message += "\" ";
    message += complaint;
    message += ", like ";
    message += quantity.example;
    message += '.';
    return message;
}

std::string not_a_number_message(std::string_view text, const Quantity& quantity) {
    if (is_all_blank(text)) {
        std::string message(quantity.name);
        message += " is empty; type a number, like ";
        message += quantity.example;
        message += '.';
        return message;
    }
    return message_about(text, quantity, "is not a number; use digits and a point");
}

// The correctly rounded double of a plain decimal, as std::from_chars gives it: most by the
// exact shortcut, the rest by from_chars or, in the WebAssembly build, whose libc++ has
// from_chars for integers only, by its C library's strtod (musl's, which rounds correctly too).
std::from_chars_result read_decimal(const char* first, const char* last, double& value) {
    if (const std::optional<double> exact = exact_decimal({first, last})) {
        value = *exact;
        return {last, std::errc{}};
    }
#if defined(__wasi__)
    const std::string number(first, last); // strtod finds the text's end where the copy ends
    char* end = nullptr;
    errno = 0;
    value = std::strtod(number.c_str(), &end);
    const char* ptr = first + (end - number.c_str());
    if (errno == ERANGE && std::fabs(value) == HUGE_VAL)
        return {ptr, std::errc::result_out_of_range};
    return {ptr, end == number.c_str() ? std::errc::invalid_argument : std::errc{}};
#else
    return std::from_chars(first, last, value, std::chars_format::general);
#endif
}

} // namespace

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0 (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

std::string quoted_for_message(std::string_view text) {
    // At most 40 bytes of the text, never half a character. A control character is written as
    // in C, and so is a byte that is not UTF-8 (\xE9 of a Latin-1 "caf\xE9"), so that the user
    // sees what is there and a terminal or window is never sent what it cannot show.
    constexpr std::size_t longest = 40;
    constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    std::size_t taken = 0;
    while (!text.empty()) {
        const std::size_t length = utf8_length(text);
        const std::size_t step = length == 0 ? 1 : length;
        if (taken + step > longest) {
            shown += "\xE2\x80\xA6"; // ellipsis
            break;
        }
        const auto c = static_cast<unsigned char>(text.front());
        if (c == '\t') {
            shown += "\\t";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 0xF];
        } else {
            shown += text.substr(0, length);
        }
        text.remove_prefix(step);
        taken += step;
    }
    return shown;
}

std::optional<ShortDecimal> short_decimal(std::string_view text) {
    const std::optional<NumberForm> form = parse_form(text);
    if (!form || form->has_exponent)
        return std::nullopt;
    constexpr int most_digits = 15;
    ShortDecimal decimal;
    int count = 0;
    bool point = false;
    for (const char c : form->mantissa) {
        if (c == '.') {
            point = true;
        } else if (++count > most_digits) {
            return std::nullopt;
        } else {
            decimal.digits = decimal.digits * 10 + (c - '0');
            decimal.decimals += point;
        }
    }
    if (form->negative)
        decimal.digits = -decimal.digits;
    return decimal;
}

std::optional<double> decimal_value(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view number = text.substr(negative ? 1 : 0);
    double value = 0.0;
    const auto [end, error] = read_decimal(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc{} || end != number.data() + number.size())
        return std::nullopt;
    return negative ? -value : value;
}

Result<double> to_double(std::string_view text, const Quantity& quantity) {
    const std::optional<NumberForm> form = parse_form(text);
    if (!form)
        return Error{ErrorKind::not_a_number, not_a_number_message(text, quantity), {}};

    // from_chars takes no '+' and stops at the blanks, so hand it the number alone.
    const char* first = form->mantissa.data();
    const char* last = text.data() + text.size();
    while (last > first && is_blank(last[-1]))
        --last;
    double value = 0.0;
    const auto [ptr, ec] = read_decimal(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        if (form->magnitude > 0) {
            return Error{ErrorKind::overflow,
                         message_about(text, quantity,
                                       "is too large for a number; enter a value of moderate "
                                       "size"),
                         {}};
        }
        value = 0.0; // below the smallest subnormal
    } else if (ec != std::errc{} || ptr != last) {
        return Error{ErrorKind::not_a_number, not_a_number_message(text, quantity), {}};
    }
    return form->negative ? -value : value;
}

} // namespace halvern::runtime
