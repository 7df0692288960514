// The patterns are the ones the calculations write with (calc/fields.h).
#include "calc/fields.h"
#include "runtime/display_pattern.h"
#include "runtime/error.h"
#include "tests/results.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using halvern::calc::one_decimal;
using halvern::calc::two_decimals;
using halvern::runtime::DisplayPattern;
using halvern::test_support::value_of;

// The overflow test calls format directly instead, because there the error is what it looks at.
std::string shown(double value, const DisplayPattern& pattern) {
    return value_of(halvern::runtime::format(value, pattern));
}

// These checks run while compiling, so a pattern whose parts come out wrong stops the build before
// a test can run. The two-space prefix is why the expected texts below start with two blanks.
static_assert(two_decimals.prefix() == "  " && two_decimals.integer_digits() == 1 &&
              two_decimals.decimals() == 2);
static_assert(one_decimal.prefix() == "  " && one_decimal.decimals() == 1);
// Without a point the pattern has no decimals, and its zeros set the least number of integer
// digits.
static_assert(DisplayPattern("000").integer_digits() == 3 && DisplayPattern("000").decimals() == 0);
static_assert(two_decimals.with_decimals(5).decimals() == 5 &&
              two_decimals.with_decimals(5).prefix() == "  " &&
              two_decimals.without_prefix().prefix().empty() &&
              two_decimals.without_prefix().integer_digits() == 1);

// One value with the text expected under two_decimals and under one_decimal.
struct Shown {
    double value;
    const char* two;
    const char* one;
};

TEST(display_pattern, rounds_the_exact_binary_value_and_writes_the_whole_integer_part) {
    // A tie needs a value that binary holds exactly: 0.25 to one decimal is one and goes to 0.2,
    // while 0.05 lies just above its half and goes up to 0.1. The prefix comes before a minus
    // sign.
    const Shown cases[] = {
        {1.6930, "  1.69", "  1.7"},
        {0.5, "  0.50", "  0.5"},
        {50.0, "  50.00", "  50.0"},
        {1234.567, "  1234.57", "  1234.6"},
        {1.005, "  1.00", "  1.0"}, // 1.00499999999999989...
        {0.125, "  0.12", "  0.1"}, // an exact half goes to the even digit
        {0.375, "  0.38", "  0.4"},
        {2.675, "  2.67", "  2.7"}, // 2.67499999999999982...
        {0.05, "  0.05", "  0.1"},  // 0.05000000000000000277...
        {0.25, "  0.25", "  0.2"},
        {0.0, "  0.00", "  0.0"},
        {-0.0, "  0.00", "  0.0"},
        {-0.004, "  0.00", "  0.0"}, // rounds to zero: no minus sign
        {-1.69, "  -1.69", "  -1.7"},
        {1e20, "  100000000000000000000.00", "  100000000000000000000.0"},
        {std::numeric_limits<double>::denorm_min(), "  0.00", "  0.0"},
    };
    for (const auto& [value, two, one] : cases) {
        EXPECT_EQ(shown(value, two_decimals), two) << value;
        EXPECT_EQ(shown(value, one_decimal), one) << value;
    }
}

TEST(display_pattern, huge_values_keep_every_integer_digit) {
    const std::string text = shown(1e300, two_decimals);
    EXPECT_EQ(text.substr(0, 12), "  1000000000");
    // Two blanks, the 301 integer digits of 1e300, then the point and two decimals.
    EXPECT_EQ(text.size(), 2 + 301 + 3);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    // Two blanks, the minus sign, 309 integer digits, then the point and one decimal.
    EXPECT_EQ(shown(-std::numeric_limits<double>::max(), one_decimal).size(), 2 + 1 + 309 + 2);
}

TEST(display_pattern, leading_zero_placeholders_pad_the_integer_part) {
    EXPECT_EQ(shown(7.0, DisplayPattern("x000.0")), "x007.0");
    // With no decimals, -7.25 rounds to -7. The sign stands outside the padding, so two digits
    // follow it.
    EXPECT_EQ(shown(-7.25, DisplayPattern("00")), "-07");
}

TEST(display_pattern, a_value_that_is_not_finite_is_an_overflow) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        const auto result = halvern::runtime::format(value, two_decimals);
        ASSERT_FALSE(result) << value;
        EXPECT_EQ(result.error().kind, halvern::runtime::ErrorKind::overflow);
        // The text starts out non-empty, so a failed append that cleared it or added part of a
        // number would show.
        std::string text = "kept";
        EXPECT_FALSE(halvern::runtime::append_formatted(text, value, two_decimals));
        EXPECT_EQ(text, "kept");
    }
}

} // namespace
