#include "runtime/decimal_shortcuts.h"

#include <bit>
#include <cstdint>

namespace halvern::runtime {
namespace {

// Every power of ten to 10^22 is exact in a double.
constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 2^53 x 10^3 is below 2^63: with at most three decimals a double's mantissa scales in 64 bits.
constexpr std::uint64_t scales[] = {1, 10, 100, 1000};
constexpr int mantissa_bits = 52;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::size_t> fixed_digits(double magnitude, int decimals, char* out) {
    if (decimals < 0 || decimals > 3 || !(magnitude >= 0.0))
        return std::nullopt;
    // magnitude = mantissa x 2^exponent exactly, mantissa below 2^53.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> mantissa_bits);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << mantissa_bits) - 1);
    int exponent = 1 - 1075;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << mantissa_bits;
        exponent = biased - 1075;
    }
    const std::uint64_t scale = scales[decimals];
    // magnitude x 10^decimals rounded to an integer, ties to even; nothing where that integer
    // or a step towards it does not fit 64 bits.
    const std::uint64_t scaled = mantissa * scale;
    std::uint64_t rounded = 0;
    if (exponent >= 0) {
        if (exponent >= 64 || scaled > (UINT64_MAX >> exponent))
            return std::nullopt;
        rounded = scaled << exponent;
    } else if (-exponent < 64) {
        const int shift = -exponent;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        rounded = scaled >> shift;
        if (remainder > half || (remainder == half && (rounded & 1) != 0))
            ++rounded;
    } // else below 2^-64 x 2^63 = 0.5: rounds to 0

    // The digits, at least one before the point; in 32 bits where they fit, since WebAssembly
    // divides 64-bit integers by ten as a division, not as the multiply a native build makes.
    char reversed[fixed_digits_room];
    std::size_t count = 0;
    const auto minimum = static_cast<std::size_t>(decimals) + 1;
    for (; rounded > UINT32_MAX; rounded /= 10)
        reversed[count++] = static_cast<char>('0' + rounded % 10);
    for (auto small = static_cast<std::uint32_t>(rounded); small != 0 || count < minimum;
         small /= 10)
        reversed[count++] = static_cast<char>('0' + small % 10);
    std::size_t length = 0;
    while (count > 0) {
        if (count == static_cast<std::size_t>(decimals))
            out[length++] = '.';
        out[length++] = reversed[--count];
    }
    return length;
}

std::optional<double> exact_decimal(std::string_view text) {
    std::uint64_t digits = 0;
    int significant = 0;
    int exponent = 0;
    bool after_point = false;
    bool any_digit = false;
    std::size_t i = 0;
    for (; i < text.size() && (is_digit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            if (after_point)
                return std::nullopt;
            after_point = true;
            continue;
        }
        any_digit = true;
        if (after_point)
            --exponent;
        if (digits == 0 && text[i] == '0')
            continue; // a leading zero
        if (++significant > 15)
            return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (!any_digit)
        return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E')
            return std::nullopt;
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (i == text.size())
            return std::nullopt;
        int power = 0;
        for (; i < text.size(); ++i) {
            if (!is_digit(text[i]) || power > 1000)
                return std::nullopt;
            power = power * 10 + (text[i] - '0');
        }
        exponent += negative ? -power : power;
    }
    if (exponent < -22 || exponent > 22)
        return std::nullopt;
    const auto value = static_cast<double>(digits); // exact: below 10^15 < 2^53
    return exponent < 0 ? value / exact_powers[-exponent] : value * exact_powers[exponent];
}

} // namespace halvern::runtime
