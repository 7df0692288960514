// Both calculations against values worked out with exact rational arithmetic, bit for bit (the
// table and how it was made: exact_tables.h, tests/tools/make_exact_tables.py). The inputs
// include results that lie next to a rounding half, so that an operation done in another
// order, or another pi, changes a value and mostly a shown digit too.
#include "calc/element_synthesis.h"
#include "calc/parameter_recovery.h"
#include "runtime/number_text.h"
#include "tests/exact_tables.h"
#include "tests/results.h"
#include "tests/support/recording_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using halvern::calc::Field;
using halvern::test_support::RecordingStore;
using halvern::test_support::succeeded;
using halvern::test_support::value_of;
namespace exact = halvern::exact_tables;

// Equal to the bit, so that 0.0 and -0.0 differ too; shown as hexadecimal like the table.
::testing::AssertionResult same_double(double got, double expected) {
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(expected))
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << std::hexfloat << got << " instead of " << expected;
    return ::testing::AssertionFailure() << out.str();
}

double read(const char* text) {
    return value_of(halvern::runtime::to_double(text, {"value", "1.0"}));
}

const auto& written = halvern::test_support::elements_in_write_order;

TEST(exact_tables, element_synthesis_gives_every_value_and_text_to_the_bit) {
    for (const exact::SynthesisRow& row : exact::synthesis) {
        const std::string input =
            std::string("Z0 \"") + row.z0_text + "\", F0 \"" + row.f0_text + '"';
        ASSERT_TRUE(same_double(read(row.z0_text), row.z0)) << input;
        ASSERT_TRUE(same_double(read(row.f0_text), row.f0)) << input;

        const auto got = value_of(halvern::calc::circuit_elements(row.z0, row.f0));
        RecordingStore store;
        store.type(Field::z0, row.z0_text);
        store.type(Field::f0, row.f0_text);
        EXPECT_TRUE(succeeded(halvern::calc::calculate_circuit_elements(store))) << input;
        for (std::size_t i = 0; i < std::size(written); ++i) {
            const auto field = halvern::calc::name(written[i]);
            EXPECT_TRUE(same_double(got[written[i]], row.values[i])) << field << ", " << input;
            EXPECT_EQ(store[written[i]], row.texts[i]) << field << ", " << input;
        }
    }
}

TEST(exact_tables, parameter_recovery_gives_f0_and_z0_and_their_texts_to_the_bit) {
    for (const exact::RecoveryRow& row : exact::recovery) {
        const std::string input =
            std::string("Ls \"") + row.Ls_text + "\", Cp \"" + row.Cp_text + '"';
        ASSERT_TRUE(same_double(read(row.Ls_text), row.Ls)) << input;
        ASSERT_TRUE(same_double(read(row.Cp_text), row.Cp)) << input;

        EXPECT_TRUE(
            same_double(value_of(halvern::calc::resonant_frequency(row.Ls, row.Cp)), row.f0))
            << input;
        EXPECT_TRUE(
            same_double(value_of(halvern::calc::realised_impedance(row.Ls, row.Cp)), row.z0))
            << input;
        RecordingStore store;
        store.type(Field::Ls, row.Ls_text);
        store.type(Field::Cp, row.Cp_text);
        EXPECT_TRUE(succeeded(halvern::calc::calculate_parameters(store))) << input;
        EXPECT_EQ(store[Field::f0], row.f0_shown) << input;
        EXPECT_EQ(store[Field::z0], row.z0_shown) << input;
    }
}

} // namespace
