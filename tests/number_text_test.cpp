/*
 * Pins how a typed text becomes a double and how a refusal is worded. A case passes its text and a
 * Quantity to to_double(); value_read() unwraps the number, while failure_of() and
 * kind_of_failure() unwrap the error, and each records a test failure when the outcome is the
 * other one. The tests go from accepted forms through refusals and range limits to the exact
 * messages. The last one calls quoted_for_message() directly, with texts too long or too odd to
 * print as they are.
 */
#include "runtime/error.h"
#include "runtime/number_text.h"
#include "tests/results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using halvern::runtime::ErrorKind;
using halvern::runtime::Quantity;

// The second string is the example that a message ends with, as in "like 1.88". It sets no range:
// -5 and 1e-3 are read against it too.
const Quantity f0{"F0", "1.88"};

// A refused text comes back as 0.0, but value_of() has recorded a failure by then, so a case that
// expects zero cannot pass by accident.
double value_read(std::string_view text, const Quantity& quantity) {
    return halvern::test_support::value_of(halvern::runtime::to_double(text, quantity));
}

// The failure's message; an accepted text is a test failure.
halvern::runtime::Error failure_of(std::string_view text, const Quantity& quantity = f0) {
    // Not const, so that the error can be moved out of it.
    auto read = halvern::runtime::to_double(text, quantity);
    if (!read)
        return std::move(read).error();
    ADD_FAILURE() << '"' << text << "\" was accepted";
    // ADD_FAILURE() does not leave the function, so something must be returned. No test here
    // expects field_access, so a comparison of kinds fails as well.
    return {ErrorKind::field_access, "", ""};
}

ErrorKind kind_of_failure(const std::string& text) {
    return failure_of(text).kind;
}

struct Accepted {
    const char* text;
    double value;
};

TEST(number_text, reads_every_accepted_form_to_the_nearest_double) {
    // Range and rounding cases sit among the plain ones: 1e-400 is below half the smallest
    // denormal and reads as 0, not as an error; 4.9e-324 rounds to that denormal; 007 is decimal.
    const Accepted cases[] = {
        {" 50.0", 50.0},
        {" 1.88", 1.88},
        {"  4.23", 4.23},
        {"1.69", 1.69},
        {"5", 5.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"+5", 5.0},
        {"-5", -5.0},
        {"\t1e-3\t", 1e-3},
        {"1E3", 1000.0},
        {"2.5e+2", 250.0},
        {"-1.5E-2", -0.015},
        {" 1.88  ", 1.88},
        {"0.000", 0.0},
        {"007", 7.0},
        {"1e-400", 0.0},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"0.1000000000000000055511151231257827", 0.1},
        // A cell copied from a spreadsheet, on Windows and elsewhere, and other pasted blanks.
        {"0.915\r\n", 0.915},
        {"0.915\n\n", 0.915},
        {"\r\n 0.915 \t\v\f", 0.915},
    };
    // Compared without a tolerance, so a value off by its last bit fails.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(value_read(text, f0), value) << '"' << text << '"';
}

TEST(number_text, keeps_the_sign_of_zero_and_of_underflow) {
    // -0.0 == 0.0 holds, so only signbit can tell the two apart.
    EXPECT_TRUE(std::signbit(value_read("-0", f0)));
    EXPECT_TRUE(std::signbit(value_read("-1e-999", f0)));
    EXPECT_FALSE(std::signbit(value_read("1e-999", f0)));
}

TEST(number_text, every_written_text_reads_back_as_shown) {
    for (const char* text : {"  1.69", "  -1.69", "  0.00", "  50.0", "  1234567.89"})
        EXPECT_EQ(value_read(text, f0), std::stod(text)) << text;
}

TEST(number_text, rejects_text_that_is_not_wholly_one_number) {
    // Blanks may stand around a number but not within it, and a valid start does not save the
    // rest: std::stod would take 50 from "50 ohms" and would accept "inf" and "0x10". The literal
    // "\x7F" "1" is split because a hex escape would otherwise take in the 1.
    for (const char* text : {"",
                             " ",
                             "\t",
                             "abc",
                             "1,88",
                             "50 ohms",
                             "1.88GHz",
                             "1e",
                             "1e+",
                             "e5",
                             ".",
                             "-",
                             "+",
                             "+-1",
                             "--1",
                             "1..2",
                             "1.2.3",
                             "1 2",
                             "inf",
                             "-inf",
                             "nan",
                             "0x10",
                             "1e3.5",
                             "1e 3",
                             "\xEF\xBC\x91",
                             "1\n2",
                             "\r\n",
                             "1\x01",
                             "\x7F"
                             "1",
                             "1\r\n\x1A"})
        EXPECT_EQ(kind_of_failure(text), ErrorKind::not_a_number) << '"' << text << '"';
}

TEST(number_text, a_magnitude_beyond_the_double_range_is_an_overflow) {
    // The size counts, not the notation: 1 with 400 zeros has no exponent. The last exponent does
    // not fit a 64-bit integer, yet must still be an overflow and not a syntax error.
    for (const std::string& text :
         {std::string("1e999"), std::string("-1e999"), std::string("1") + std::string(400, '0'),
          std::string("1e99999999999999999999999")})
        EXPECT_EQ(kind_of_failure(text), ErrorKind::overflow) << text.substr(0, 30);
    // The same exponent with a minus sign underflows to zero, which is accepted.
    EXPECT_EQ(value_read("1e-99999999999999999999999", f0), 0.0);
}

TEST(number_text, messages_name_the_quantity_quote_the_text_and_say_how_to_mend_it) {
    EXPECT_EQ(failure_of("1,88").text(),
              "F0 \"1,88\" is not a number; use digits and a point, like 1.88.");
    // Another Quantity shows that both the name and the closing example come from the argument.
    EXPECT_EQ(failure_of("1e999", {"Z0", "50.0"}).text(),
              "Z0 \"1e999\" is too large for a number; enter a value of moderate size, like 50.0.");
    // A pasted line break is shown as what it is, not as a blank the user never typed.
    EXPECT_EQ(failure_of("0,915\r\n").text(),
              "F0 \"0,915\\r\\n\" is not a number; use digits and a point, like 1.88.");
}

TEST(number_text, an_empty_or_all_blank_text_is_said_to_be_empty) {
    for (const char* text : {"", " ", "\t", "\r\n", " \n\n "}) {
        // The braced Quantity is gone after this statement while the error is read below, so an
        // error must not point into that object.
        const halvern::runtime::Error error = failure_of(text, {"Z0", "50.0"});
        // Emptiness has no kind of its own; only the message sets it apart from other text that is
        // not a number.
        EXPECT_EQ(error.kind, ErrorKind::not_a_number) << '"' << text << '"';
        EXPECT_EQ(error.text(), "Z0 is empty; type a number, like 50.0.") << '"' << text << '"';
    }
}

TEST(number_text, a_long_or_unprintable_text_is_quoted_short_and_clean) {
    using halvern::runtime::quoted_for_message;
    EXPECT_EQ(quoted_for_message("a\tb\x01\r\n\x7F"), "a\\tb\\x01\\r\\n\\x7F");
    const std::string quoted = quoted_for_message(std::string(1'000'000, 'x'));
    // The limit of 40 is in bytes, without the ellipsis: 39 letters and a two-byte one would be 40
    // characters but 41 bytes, and below they are cut to 39.
    EXPECT_EQ(quoted, std::string(40, 'x') + "\xE2\x80\xA6");
    // 39 ASCII characters then a two-byte letter: the cut falls before the letter, not inside it.
    EXPECT_EQ(quoted_for_message(std::string(39, 'x') + "\xC3\xA9" + "yyyy"),
              std::string(39, 'x') + "\xE2\x80\xA6");
    // What is not UTF-8 is never echoed raw, but written as in C: a stray continuation byte, a
    // lead byte without its continuation, an overlong form, a surrogate, a code point above
    // U+10FFFF, Latin-1.
    struct Case {
        const char* text;
        const char* shown;
    };
    // An invalid byte becomes \x and two capital hex digits, while the valid two-, three- and
    // four-byte sequences of the last row pass unchanged. The first text is split so that its
    // escape does not take in the 8s.
    const Case cases[] = {
        {"1\x80"
         "88",
         "1\\x8088"},
        {"\xC3", "\\xC3"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"caf\xE9", "caf\\xE9"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\xA1", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\xA1"}, // é € 📡
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(quoted_for_message(text), shown) << text;
}

} // namespace
