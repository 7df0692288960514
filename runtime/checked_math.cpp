#include "runtime/checked_math.h"

#include "runtime/runtime_error.h"

#include <cmath>

namespace halvern::runtime {
namespace {

// Operands are finite wherever the program calls these, so an infinite result is an overflow
// and a NaN an invalid operation: the same verdict as the processor's status flags, without
// relying on the compiler keeping the arithmetic on one side of a flag test.
double checked(double result) {
    if (std::isnan(result))
        throw RuntimeError(ErrorKind::invalid_argument, "an invalid operation.");
    if (std::isinf(result))
        throw RuntimeError(ErrorKind::overflow, "a value beyond the range of numbers.");
    return result;
}

[[noreturn]] void zero_divisor() {
    throw RuntimeError(ErrorKind::division_by_zero, "division by zero.");
}

} // namespace

double product(double a, double b) {
    return checked(a * b);
}

double quotient(double a, double b) {
    if (b == 0.0)
        zero_divisor();
    return checked(a / b);
}

double square_root(double x) {
    if (x < 0.0)
        throw RuntimeError(ErrorKind::invalid_argument, "the square root of a negative number.");
    return checked(std::sqrt(x));
}

double direct_product(double a, double b, double c) {
    return checked((a * b) * c);
}

double direct_quotient(double a, double b, double c) {
    if (c == 0.0)
        zero_divisor();
    return checked((a * b) / c);
}

} // namespace halvern::runtime
