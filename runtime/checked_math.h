// Arithmetic that gives an Error instead of an infinity or a NaN.
#pragma once

#include "runtime/error.h"

namespace halvern::runtime {

// A double, or the failure of the operation that should have given it. An operation on a failed
// operand gives that operand's failure, so a formula reads as it would in doubles and reports
// its first failing step.
using Checked = Result<double>;

// a * b; a result beyond the double range is an overflow.
Checked product(const Checked& a, const Checked& b);
// a / b; a zero divisor is division_by_zero, a result beyond the range an overflow.
Checked quotient(const Checked& a, const Checked& b);
// The square root; a negative argument is invalid_argument.
Checked square_root(const Checked& x);

// Plain processor arithmetic followed by a test of what it would flag: invalid operation,
// division by zero and overflow fail; underflow and inexact results pass.
// (a * b) * c
Checked direct_product(double a, double b, double c);
// (a * b) / c
Checked direct_quotient(double a, double b, double c);

} // namespace halvern::runtime
