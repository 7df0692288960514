/*
 * Tests arithmetic that returns a Checked, which holds either a double or the kind of its failure.
 * The helpers failure and value unpack such a result into something EXPECT_EQ can compare. The
 * tests cover exact results, the kind of each failure, and a failure handed on through later
 * operations.
 */
#include "runtime/checked_math.h"
#include "runtime/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

using namespace halvern::runtime;

constexpr double huge = std::numeric_limits<double>::max();
constexpr double tiny = std::numeric_limits<double>::denorm_min();

// Gives nothing for a success. For a failure it also checks that the full error and the short
// kind() agree, so each failing case in the table tests both.
std::optional<ErrorKind> failure(const std::function<Checked()>& operation) {
    const Checked result = operation();
    if (result)
        return std::nullopt;
    EXPECT_EQ(result.error().kind, result.kind());
    return result.kind();
}

// NaN equals nothing, so after an unexpected failure the caller's comparison fails as well.
double value(Checked result) {
    EXPECT_TRUE(result) << result.error().text();
    return result ? *result : std::nan("");
}

TEST(checked_math, gives_the_plain_ieee_result_when_nothing_fails) {
    EXPECT_EQ(value(product(2.0, 3.1415926)), 2.0 * 3.1415926);
    EXPECT_EQ(value(quotient(1000.0, 3.0)), 1000.0 / 3.0);
    EXPECT_EQ(value(square_root(2.0)), std::sqrt(2.0));
    // The parentheses fix the order of rounding: multiply or divide from left to right. Another
    // grouping could differ in the last bit, and EXPECT_EQ allows no difference.
    EXPECT_EQ(value(direct_product(4.23, 1.69, 0.001)), (4.23 * 1.69) * 0.001);
    EXPECT_EQ(value(direct_quotient(4.23, 1000.0, 1.69)), (4.23 * 1000.0) / 1.69);
    // The root of -0.0 is -0.0 and not a failure. EXPECT_EQ takes both zeros as equal, so the sign
    // bit is tested.
    EXPECT_TRUE(std::signbit(value(square_root(-0.0))));
}

TEST(checked_math, gives_the_error_of_each_failing_operation) {
    struct Case {
        const char* what;
        std::function<Checked()> operation;
        std::optional<ErrorKind> expected;
    };
    // An overflow counts even when a later factor would bring the value back: huge * 2 * 0.25
    // would fit, but huge * 2 is already infinite. Infinity times 0 is NaN, which is why the last
    // case is invalid_argument and not overflow.
    const Case cases[] = {
        {"product overflow", [] { return product(huge, 2.0); }, ErrorKind::overflow},
        {"product underflow passes", [] { return product(tiny, 0.5); }, std::nullopt},
        {"zero divisor", [] { return quotient(1.0, 0.0); }, ErrorKind::division_by_zero},
        {"negative zero divisor", [] { return quotient(1.0, -0.0); }, ErrorKind::division_by_zero},
        {"zero over zero", [] { return quotient(0.0, 0.0); }, ErrorKind::division_by_zero},
        {"quotient overflow", [] { return quotient(1000.0, tiny); }, ErrorKind::overflow},
        {"negative root", [] { return square_root(-1e-300); }, ErrorKind::invalid_argument},
        {"NaN root", [] { return square_root(std::nan("")); }, ErrorKind::invalid_argument},
        {"direct product overflow", [] { return direct_product(1e200, 1e200, 0.001); },
         ErrorKind::overflow},
        {"direct product intermediate overflow", [] { return direct_product(huge, 2.0, 0.25); },
         ErrorKind::overflow},
        {"direct product underflow passes", [] { return direct_product(1e-200, 1e-200, 0.001); },
         std::nullopt},
        {"direct quotient overflow", [] { return direct_quotient(1e300, 1000.0, 1e-300); },
         ErrorKind::overflow},
        {"direct quotient zero divisor", [] { return direct_quotient(1.0, 1000.0, 0.0); },
         ErrorKind::division_by_zero},
        {"invalid operation", [] { return direct_product(huge, huge, 0.0); },
         ErrorKind::invalid_argument},
    };
    for (const auto& [what, operation, expected] : cases)
        EXPECT_EQ(failure(operation), expected) << what;
}

TEST(checked_math, a_failed_operand_passes_its_own_failure_on) {
    const Checked first = quotient(1.0, 0.0);
    for (const Checked& result : {product(first, huge), product(2.0, first), quotient(first, 0.0),
                                  quotient(huge, first), square_root(first)}) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.kind(), ErrorKind::division_by_zero);
        // The message is compared too, so the first failure must arrive unchanged and not be
        // worded anew by the later operation.
        EXPECT_EQ(result.error().message, first.error().message);
    }
}

} // namespace
