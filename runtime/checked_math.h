// Arithmetic that gives a failure instead of an infinity or a NaN.
#pragma once

#include "runtime/error.h"

namespace halvern::runtime {

// A double, or what went wrong in the operation that should have given it. An operation on a
// failed operand gives that operand's failure, so a formula reads as it would in doubles and
// reports its first failing step. Small and trivially copied, as a click runs dozens of them.
class Checked {
public:
    enum class Fault : unsigned char {
        none,
        invalid_operation, // a NaN
        negative_root,
        division_by_zero,
        overflow, // an infinity
    };

    constexpr Checked(double value) noexcept
        : value_(value) {} // NOLINT(google-explicit-constructor)
    static constexpr Checked failed(Fault fault) noexcept {
        Checked result(0.0);
        result.fault_ = fault;
        return result;
    }

    constexpr bool has_value() const noexcept { return fault_ == Fault::none; }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    // Only where has_value().
    constexpr double operator*() const noexcept { return value_; }
    // Only where !has_value(): its kind and the runtime's own words for it.
    ErrorKind kind() const noexcept;
    Error error() const;

private:
    double value_;
    Fault fault_ = Fault::none;
};

// a * b; a result beyond the double range is an overflow.
Checked product(Checked a, Checked b);
// a / b; a zero divisor is division_by_zero, a result beyond the range an overflow.
Checked quotient(Checked a, Checked b);
// The square root; a negative argument is invalid_argument.
Checked square_root(Checked x);

// Plain processor arithmetic followed by a test of what it would flag: invalid operation,
// division by zero and overflow fail; underflow and inexact results pass.
// (a * b) * c
Checked direct_product(double a, double b, double c);
// (a * b) / c
Checked direct_quotient(double a, double b, double c);

} // namespace halvern::runtime
