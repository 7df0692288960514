/*
 * Runs the circuit element calculation against a RecordingStore, which holds the fields' texts,
 * logs reads and writes in order and can be told to fail on one write. The tests type inputs into
 * the store, calculate, then look at the texts, the log or the error. The sign test also calls
 * circuit_elements directly, to compare unrounded doubles with the exact tables. The list of
 * fields in write order ties these together: it gives the expected log, the order of the collected
 * texts and the index into a table row's values.
 */
#include "calc/element_synthesis.h"
#include "runtime/error.h"
#include "tests/calculation_failures.h"
#include "tests/exact_tables.h"
#include "tests/results.h"
#include "tests/support/recording_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using halvern::calc::calculate_circuit_elements;
using halvern::calc::Calculation;
using halvern::calc::Field;
using halvern::runtime::Error;
using halvern::runtime::ErrorKind;
using halvern::test_support::FailingInput;
using halvern::test_support::read_of;
using halvern::test_support::RecordingStore;
using halvern::test_support::succeeded;
using halvern::test_support::value_of;
using halvern::test_support::write_of;

// The order matters twice: writes must come in it, and values[i] of a table row belongs to
// written[i].
const auto& written = halvern::test_support::elements_in_write_order;

// Fields that were not written are included too, with whatever text the store already held.
std::vector<std::string> element_texts(const RecordingStore& store) {
    std::vector<std::string> texts;
    for (const Field field : written)
        texts.push_back(store[field]);
    return texts;
}

Error failure_of(RecordingStore& store) {
    return halvern::test_support::failure_of(Calculation::circuit_elements, store);
}

// The texts themselves are the exact tables' (tests/exact_tables.h).
TEST(element_synthesis, writes_the_twelve_texts_in_order_after_reading_f0_and_z0_twice) {
    // Nothing is typed, so the calculation runs on the store's starting texts, which the last two
    // checks show unchanged.
    RecordingStore store;
    ASSERT_TRUE(succeeded(calculate_circuit_elements(store)));

    // The whole log is compared, so an extra, missing or reordered access fails even when the
    // texts are right.
    std::vector expected_log{read_of(Field::f0), read_of(Field::z0), read_of(Field::z0)};
    for (const Field field : written)
        expected_log.push_back(write_of(field));
    EXPECT_EQ(store.log(), expected_log);
    EXPECT_EQ(store[Field::z0], " 50.0");
    EXPECT_EQ(store[Field::f0], " 1.88");
}

// Over every input of the exact tables: negating Z0 or F0 negates every value, to the bit, and
// negating both changes none.
TEST(element_synthesis, every_value_takes_the_sign_of_z0_times_f0) {
    // The first pair spells out its type so that the plain brace lists after it can be taken as
    // pairs.
    for (const auto& row : halvern::exact_tables::synthesis)
        for (const auto& [z0_sign, f0_sign] : {std::pair{-1.0, 1.0}, {1.0, -1.0}, {-1.0, -1.0}}) {
            const auto got =
                value_of(halvern::calc::circuit_elements(z0_sign * row.z0, f0_sign * row.f0));
            // No tolerance is needed: multiplying a double by 1 or -1 is exact.
            for (std::size_t i = 0; i < std::size(written); ++i)
                EXPECT_EQ(got[written[i]], z0_sign * f0_sign * row.values[i])
                    << halvern::calc::name(written[i]) << ", Z0 " << z0_sign * row.z0 << ", F0 "
                    << f0_sign * row.f0;
        }
    // Shown with the sign before the digits.
    RecordingStore store;
    store.type(Field::z0, "-50");
    ASSERT_TRUE(succeeded(calculate_circuit_elements(store)));
    EXPECT_EQ(store[Field::Cp], "  -1.69");
}

TEST(element_synthesis, a_failing_input_writes_nothing_and_says_what_to_fix) {
    // 1e-200 squared is 1e-400, which becomes zero, but 1e-160 squared is 1e-320, still a non-zero
    // double whose reciprocal overflows. 50 x 1e308 overflows as a product too, yet the message
    // must blame F0 alone. 1e999 is a well-formed number beyond a double's range, hence overflow
    // and not not_a_number.
    const FailingInput cases[] = {
        // Z0, F0
        {"0", "1.88", ErrorKind::division_by_zero,
         "The circuit elements were not calculated: "
         "Z0 \xC3\x97 F0 is zero; enter a non-zero Z0 and F0."},
        {"50", "-0", ErrorKind::division_by_zero, nullptr},
        {"1e-200", "1e-200", ErrorKind::division_by_zero, nullptr}, // product underflows to zero
        {"1e-160", "1e-160", ErrorKind::overflow,
         "The circuit elements were not calculated: "
         "Z0 \xC3\x97 F0 is too small; enter a larger Z0 or F0."},
        {"50", "1e308", ErrorKind::overflow,
         "The circuit elements were not calculated: F0 is too large; enter a smaller F0."},
        {"1e300", "1e10", ErrorKind::overflow,
         "The circuit elements were not calculated: "
         "Z0 \xC3\x97 F0 is too large; enter a smaller Z0 or F0."},
        {"1e300", "1e-10", ErrorKind::overflow,
         "The circuit elements were not calculated: "
         "Z0 / F0 is too large; enter a smaller Z0 or a larger F0."},
        {"1e308", "0.1", ErrorKind::overflow, // Ls fits, the Ls cos / sin of Lpi_trap does not
         "The circuit elements were not calculated: "
         "an element value is too large to compute; enter a Z0 and F0 of moderate size."},
        {"50", "1,88", ErrorKind::not_a_number,
         "The circuit elements were not calculated: "
         "F0 \"1,88\" is not a number; use digits and a point, like 1.88."},
        {"", "1.88", ErrorKind::not_a_number, nullptr},
        {"50 ohms", "1.88", ErrorKind::not_a_number, nullptr},
        {"50", "1e999", ErrorKind::overflow, nullptr},
    };
    halvern::test_support::expect_failures_that_write_nothing(Calculation::circuit_elements, cases);
}

TEST(element_synthesis, a_failed_write_keeps_the_texts_written_before_it) {
    RecordingStore store;
    store.type(Field::z0, "100");
    // Lt is the fifth field written, so the failure comes with some texts replaced and others not.
    store.fail_on_write(Field::Lt);
    const Error error = failure_of(store);

    EXPECT_EQ(error.kind, ErrorKind::field_access);
    EXPECT_NE(error.text().find("Lt_txt"), std::string::npos) << error.text();
    // The first four texts are new and carry the two-blank prefix; the other eight are the store's
    // starting texts, Lt's included.
    EXPECT_EQ(element_texts(store),
              (std::vector<std::string>{"  0.85", "  8.47", "  5.99", "  0.35", "1.75", "1.20",
                                        "1.27", "1.41", "0.53", "3.41", "0.90", "2.00"}));
    // The failed attempt is itself logged, and as the last entry it shows that no later field was
    // tried.
    EXPECT_EQ(store.log().back(), write_of(Field::Lt));
}

} // namespace
