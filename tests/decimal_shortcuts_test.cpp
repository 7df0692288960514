// The decimal shortcuts against the standard library they stand in for: every text and double
// the same, over doubles of every size and decimals of every shape, ties included.
#include "runtime/decimal_shortcuts.h"
#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

using halvern::runtime::decimal_value;
using halvern::runtime::exact_decimal;
using halvern::runtime::fixed_digits;
using halvern::runtime::fixed_digits_room;

std::string to_chars_fixed(double value, int decimals) {
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return {text, end};
}

void expect_as_to_chars(double value) {
    for (int decimals = 0; decimals <= 3; ++decimals) {
        char text[fixed_digits_room];
        const auto length = fixed_digits(value, decimals, text);
        if (!length) {
            // Only the large are left to to_chars.
            EXPECT_GE(value * std::pow(10.0, decimals), 1.8e19)
                << value << " with " << decimals << " decimals";
            continue;
        }
        EXPECT_EQ(std::string(text, *length), to_chars_fixed(value, decimals))
            << std::hexfloat << value << " with " << decimals << " decimals";
    }
}

TEST(decimal_shortcuts, fixed_digits_are_to_chars_over_every_size) {
    std::mt19937_64 random(20261226);
    // Uniform bit patterns: every exponent, subnormals among them.
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random() >> 1);
        if (std::isfinite(value))
            expect_as_to_chars(value);
    }
    // The sizes a field shows, and exact ties: halves of the last decimal, on both sides.
    std::uniform_real_distribution<double> field_sized(0.0, 1e6);
    for (int i = 0; i < 200000; ++i)
        expect_as_to_chars(field_sized(random));
    for (const double value :
         {0.0, 0.5, 1.5, 2.5, 0.125, 0.375, 0.005, 0.015, 1.005, 2.675, 0.0625, 1e-320, 4.9e-324,
          9007199254740991.0, 1844674407370955.0, 184467440737095.5, 1.8446744073709552e15})
        expect_as_to_chars(value);
}

TEST(decimal_shortcuts, exact_decimals_are_from_chars) {
    std::mt19937_64 random(1226);
    const auto expect_as_from_chars = [](const std::string& text) {
        const std::optional<double> shortcut = exact_decimal(text);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (shortcut) {
            EXPECT_EQ(error, std::errc{}) << text;
            EXPECT_EQ(end, text.data() + text.size()) << text;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*shortcut), std::bit_cast<std::uint64_t>(value))
                << text;
        }
    };
    std::uniform_int_distribution<int> digit(0, 9), length(1, 18), point_at(0, 18), power(-30, 30),
        shape(0, 3);
    for (int i = 0; i < 300000; ++i) {
        std::string text;
        const int digits = length(random);
        const int point = point_at(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (shape(random) == 0)
            text += (shape(random) == 0 ? "e+" : "e") + std::to_string(power(random));
        expect_as_from_chars(text);
    }
    // What the window's fields hold, and the shapes at the shortcut's edges.
    for (const char* text : {"50.0", "1.88", "0.001", "000123.4500", ".5", "5.", "1e22", "1e-22",
                             "123456789012345", "1234567890123456", "9007199254740993",
                             "0.000000000000000000001", "4.23e0", "1E5", "3e-5"})
        expect_as_from_chars(text);
    for (const char* not_shortcut :
         {"1e23", "1e-23", "1234567890123456", "", ".", "1..2", "1e", "1e+", "1x"})
        EXPECT_FALSE(exact_decimal(not_shortcut)) << not_shortcut;
}

// What a writer rounds through text: to_chars' 15 significant digits of any double, signs and
// exponents included, read back as from_chars reads them.
TEST(decimal_shortcuts, decimal_values_are_from_chars) {
    std::mt19937_64 random(2612);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        char text[64];
        const auto end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, i % 17 + 1)
                .ptr;
        double expected = 0;
        const bool in_range = std::from_chars(text, end, expected).ec == std::errc{};
        const std::optional<double> read = decimal_value({text, end});
        ASSERT_EQ(read.has_value(), in_range) << std::string(text, end); // "2e+308" is not
        if (!read)
            continue;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected))
            << std::string(text, end);
    }
    for (const char* not_one : {"", "-", "+1", "1e999", "1,5", " 1", "1 "})
        EXPECT_FALSE(decimal_value(not_one)) << not_one;
}

} // namespace
