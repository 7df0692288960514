/*
 * Checks calculate_parameters(), which works out F0 and then Z0 from the Ls and Cp texts in a
 * store. RecordingStore stands in for the form: it starts with texts in its fields, logs reads and
 * writes, and can refuse a write. F0 is written before Z0 is worked out, so a failure either comes
 * early and leaves the fields alone, or comes late and keeps the new F0; the message must say
 * which.
 */
#include "calc/element_synthesis.h"
#include "calc/parameter_recovery.h"
#include "runtime/error.h"
#include "tests/calculation_failures.h"
#include "tests/results.h"
#include "tests/support/recording_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using halvern::calc::calculate_parameters;
using halvern::calc::Calculation;
using halvern::calc::Field;
using halvern::runtime::Error;
using halvern::runtime::ErrorKind;
using halvern::test_support::FailingInput;
using halvern::test_support::read_of;
using halvern::test_support::RecordingStore;
using halvern::test_support::succeeded;
using halvern::test_support::write_of;

// Takes the store by reference so that a test can look at its fields after the failure.
Error failure_of(RecordingStore& store) {
    return halvern::test_support::failure_of(Calculation::parameters, store);
}

TEST(parameter_recovery, reads_cp_and_ls_writes_f0_then_reads_them_again_and_writes_z0) {
    RecordingStore store;
    ASSERT_TRUE(succeeded(calculate_parameters(store)));

    EXPECT_EQ(store[Field::f0], "  1.88");
    // Two leading blanks prove a write: the text there at the start is " 50.0", with one.
    EXPECT_EQ(store[Field::z0], "  50.0");
    // Z0 is worked out from texts read afresh, in the opposite order. The whole log is compared,
    // so an extra, missing or swapped access fails.
    EXPECT_EQ(store.log(),
              (std::vector{read_of(Field::Cp), read_of(Field::Ls), write_of(Field::f0),
                           read_of(Field::Ls), read_of(Field::Cp), write_of(Field::z0)}));
    EXPECT_EQ(store[Field::Ls], " 4.23");
    EXPECT_EQ(store[Field::Cp], " 1.69");
}

TEST(parameter_recovery, works_from_the_texts_that_synthesis_wrote) {
    RecordingStore store;
    // Must run first, on the same store, so that the recovery reads the Ls and Cp it leaves there.
    ASSERT_TRUE(succeeded(halvern::calc::calculate_circuit_elements(store)));
    ASSERT_TRUE(succeeded(calculate_parameters(store)));
    EXPECT_EQ(store[Field::f0], "  1.88");
    EXPECT_EQ(store[Field::z0], "  50.0");
}

TEST(parameter_recovery, a_failure_before_f0_is_written_changes_nothing) {
    // The product decides most rows: 4.23 × -0 is -0.0, which counts as zero and not as opposite
    // signs, and 1e200 × 1e200 is beyond a double. The last three rows fail sooner, on reading a
    // text.
    const FailingInput cases[] = {
        // Ls, Cp
        {"4.23", "-1.69", ErrorKind::invalid_argument,
         "Z0 and F0 were not calculated: "
         "Ls and Cp have opposite signs; enter an Ls and a Cp of the same sign."},
        {"0", "1.69", ErrorKind::division_by_zero,
         "Z0 and F0 were not calculated: "
         "Ls \xC3\x97 Cp is zero or too small; enter a non-zero Ls and Cp."},
        {"4.23", "-0", ErrorKind::division_by_zero, nullptr},
        {"1e-200", "1e-200", ErrorKind::division_by_zero, nullptr}, // underflows to zero
        {"1e200", "1e200", ErrorKind::overflow,
         "Z0 and F0 were not calculated: Ls \xC3\x97 Cp is too large; enter a smaller Ls or Cp."},
        {"4.23", "abc", ErrorKind::not_a_number,
         "Z0 and F0 were not calculated: "
         "Cp \"abc\" is not a number; use digits and a point, like 1.69."},
        {"", "1.69", ErrorKind::not_a_number, nullptr},
        {"4.23", "1e999", ErrorKind::overflow, nullptr},
    };
    halvern::test_support::expect_failures_that_write_nothing(Calculation::parameters, cases);
}

TEST(parameter_recovery, an_overflow_in_z0_keeps_the_new_f0) {
    RecordingStore store;
    // Ls × Cp is about 1, so F0 succeeds, but Ls / Cp would be 1e600, beyond a double.
    store.type(Field::Ls, "1e300");
    store.type(Field::Cp, "1e-300");
    const Error error = failure_of(store);

    EXPECT_EQ(error.kind, ErrorKind::overflow);
    // f0_txt shows a new value, so the message must not say that F0 was not calculated.
    EXPECT_EQ(error.text(), "F0 was calculated, but Z0 was not: "
                            "Ls / Cp is too large; enter a smaller Ls or a larger Cp.");
    EXPECT_EQ(store[Field::f0], "  5.03");
    EXPECT_EQ(store[Field::z0], " 50.0");
}

TEST(parameter_recovery, a_failed_write_of_z0_keeps_the_new_f0) {
    RecordingStore store;
    // Valid inputs whose F0, 0.16, differs from the usual 1.88, so the check below shows that it
    // is new.
    store.type(Field::Ls, "1000");
    store.type(Field::Cp, "1");
    // Only the write of Z0 fails, after its value has been worked out; F0 is not rolled back.
    store.fail_on_write(Field::z0);
    const Error error = failure_of(store);
    EXPECT_EQ(error.kind, ErrorKind::field_access);
    EXPECT_EQ(error.text(),
              "F0 was calculated, but Z0 was not: the field z0_txt could not be written.");
    EXPECT_EQ(store[Field::f0], "  0.16");
    EXPECT_EQ(store[Field::z0], " 50.0");
}

} // namespace
