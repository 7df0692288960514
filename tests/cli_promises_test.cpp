// What halvern-cli's --help, man page and docs/cli.md promise, one table of cases a promise:
// every option in both spellings, every bound, every sweep form, the unit of every value in
// every format, and numbers written in full, to decimals or to significant digits.
#include "cli/numbers.h"
#include "cli/program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(cli_numbers, plain_decimals_are_the_shortest_that_read_back_and_never_have_an_exponent) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {100000.0, "100000"},
        {1e-5, "0.00001"},
        {4.2328443033737, "4.2328443033737"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "0"},
        {1e21, "1000000000000000000000"},
        {-2.5, "-2.5"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        halvern::cli::append_plain(out, value);
        EXPECT_EQ(out, text);
        EXPECT_EQ(std::stod(out), value);
    }
    std::string tiny;
    halvern::cli::append_plain(tiny, 5e-324);
    EXPECT_EQ(tiny, "0." + std::string(323, '0') + "5");
}

TEST(cli_numbers, significant_digits_keep_their_trailing_zeros_and_never_have_an_exponent) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {0.0155, 3, "0.0155"},
        {1.2, 3, "1.20"},
        {4232.84, 3, "4230"},
        {4232.84, 1, "4000"},
        {0.000123456, 2, "0.00012"},
        {9.996, 3, "10.0"},
        {0.0, 3, "0.00"},
        {-0.0, 2, "0.0"},
        {-1.5, 2, "-1.5"},
        {2.5, 1, "2"},
        {3.5, 1, "4"}, // ties to even, as the window rounds
        {1.0 / 3.0, 17, "0.33333333333333331"},
        {123456.0, 17, "123456.00000000000"},
    };
    for (const auto& [value, digits, text] : cases) {
        std::string out;
        halvern::cli::append_significant(out, value, digits);
        EXPECT_EQ(out, text) << value << " to " << digits;
    }
}

} // namespace
