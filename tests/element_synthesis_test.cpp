#include "calc/element_synthesis.h"
#include "runtime/runtime_error.h"
#include "tests/support/recording_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using halvern::calc::calculate_circuit_elements;
using halvern::calc::Field;
using halvern::runtime::ErrorKind;
using halvern::runtime::RuntimeError;
using halvern::test_support::read_of;
using halvern::test_support::RecordingStore;
using halvern::test_support::write_of;

const auto& written = halvern::test_support::elements_in_write_order;

std::vector<std::string> element_texts(const RecordingStore& store) {
    std::vector<std::string> texts;
    for (const Field field : written)
        texts.push_back(store[field]);
    return texts;
}

RuntimeError failure_of(RecordingStore& store) {
    try {
        calculate_circuit_elements(store);
    } catch (const RuntimeError& error) {
        return error;
    }
    ADD_FAILURE() << "the calculation did not fail";
    return RuntimeError(ErrorKind::field_access, "");
}

TEST(element_synthesis, values_are_bit_exact_for_the_opening_inputs) {
    // Worked out separately with the same constants and the same order of operations.
    const auto e = halvern::calc::circuit_elements(50.0, 1.88);
    const double expected[] = {1.6931377213487875, 4.232844303371969,  2.9930725521587367,
                               0.7013205725140633, 1.7533014312851587, 1.1972290208634944,
                               1.2698532910115907, 1.4109481011239897, 0.5259904293855475,
                               3.4063302097566317, 0.8979217656476208, 1.9953821793890938};
    const double got[] = {e.Cp,      e.Ls,      e.Lpi,      e.Cpi,      e.Lt,      e.Ct,
                          e.Cp_trap, e.Lp_trap, e.Cpi_trap, e.Lpi_trap, e.Ct_trap, e.Lt_trap};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(got[i], expected[i]) << halvern::calc::name(written[i]);
}

TEST(element_synthesis, writes_the_twelve_texts_in_order_after_reading_f0_and_z0_twice) {
    RecordingStore store;
    calculate_circuit_elements(store);

    EXPECT_EQ(
        element_texts(store),
        (std::vector<std::string>{"  1.69", "  4.23", "  2.99", "  0.70", "  1.75", "  1.20",
                                  "  1.27", "  1.41", "  0.53", "  3.41", "  0.90", "  2.00"}));
    std::vector expected_log{read_of(Field::f0), read_of(Field::z0), read_of(Field::z0)};
    for (const Field field : written)
        expected_log.push_back(write_of(field));
    EXPECT_EQ(store.log(), expected_log);
    EXPECT_EQ(store[Field::z0], " 50.0");
    EXPECT_EQ(store[Field::f0], " 1.88");
}

TEST(element_synthesis, every_value_takes_the_sign_of_z0_times_f0) {
    struct Case {
        const char* z0;
        const char* f0;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"-50",
         "1.88",
         {"  -1.69", "  -4.23", "  -2.99", "  -0.70", "  -1.75", "  -1.20", "  -1.27", "  -1.41",
          "  -0.53", "  -3.41", "  -0.90", "  -2.00"}},
        {"50",
         "-1.88",
         {"  -1.69", "  -4.23", "  -2.99", "  -0.70", "  -1.75", "  -1.20", "  -1.27", "  -1.41",
          "  -0.53", "  -3.41", "  -0.90", "  -2.00"}},
        {"-50",
         "-1.88",
         {"  1.69", "  4.23", "  2.99", "  0.70", "  1.75", "  1.20", "  1.27", "  1.41", "  0.53",
          "  3.41", "  0.90", "  2.00"}},
        {"50",
         "0.001",
         {"  3183.10", "  7957.75", "  5626.98", "  1318.48", "  3296.21", "  2250.79", "  2387.32",
          "  2652.58", "  988.86", "  6403.90", "  1688.09", "  3751.32"}},
    };
    for (const auto& [z0, f0, texts] : cases) {
        RecordingStore store;
        store.type(Field::z0, z0);
        store.type(Field::f0, f0);
        calculate_circuit_elements(store);
        EXPECT_EQ(element_texts(store), texts) << "Z0 " << z0 << ", F0 " << f0;
    }
}

TEST(element_synthesis, a_failing_input_writes_nothing_and_says_what_to_fix) {
    struct Case {
        const char* z0;
        const char* f0;
        ErrorKind kind;
        const char* message;
    };
    const Case cases[] = {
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
    for (const auto& [z0, f0, kind, message] : cases) {
        RecordingStore store;
        store.type(Field::z0, z0);
        store.type(Field::f0, f0);
        const auto before = store.texts();
        const RuntimeError error = failure_of(store);
        EXPECT_EQ(error.kind(), kind) << "Z0 " << z0 << ", F0 " << f0 << ": " << error.what();
        if (message) {
            EXPECT_STREQ(error.what(), message);
        }
        EXPECT_EQ(store.texts(), before) << "Z0 " << z0 << ", F0 " << f0;
    }
}

TEST(element_synthesis, a_failed_write_keeps_the_texts_written_before_it) {
    RecordingStore store;
    store.type(Field::z0, "100");
    store.fail_on_write(Field::Lt);
    const RuntimeError error = failure_of(store);

    EXPECT_EQ(error.kind(), ErrorKind::field_access);
    EXPECT_NE(std::string(error.what()).find("Lt_txt"), std::string::npos) << error.what();
    EXPECT_EQ(element_texts(store),
              (std::vector<std::string>{"  0.85", "  8.47", "  5.99", "  0.35", "1.75", "1.20",
                                        "1.27", "1.41", "0.53", "3.41", "0.90", "2.00"}));
    EXPECT_EQ(store.log().back(), write_of(Field::Lt));
}

} // namespace
