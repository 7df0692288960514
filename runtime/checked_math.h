// Arithmetic that raises a RuntimeError instead of giving an infinity or a NaN.
#pragma once

namespace halvern::runtime {

// a * b; a result beyond the double range raises overflow.
double product(double a, double b);
// a / b; a zero divisor raises division_by_zero, a result beyond the range overflow.
double quotient(double a, double b);
// The square root; a negative argument raises invalid_argument.
double square_root(double x);

// Plain processor arithmetic followed by a test of what it would flag: invalid operation,
// division by zero and overflow raise; underflow and inexact results pass.
// (a * b) * c
double direct_product(double a, double b, double c);
// (a * b) / c
double direct_quotient(double a, double b, double c);

} // namespace halvern::runtime
