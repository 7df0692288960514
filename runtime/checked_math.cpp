#include "runtime/checked_math.h"

#include <cmath>

namespace halvern::runtime {
namespace {

// Operands are finite wherever the program calls these, so an infinite result is an overflow
// and a NaN an invalid operation: the same verdict as the processor's status flags, without
// relying on the compiler keeping the arithmetic on one side of a flag test.
Checked checked(double result) {
    if (std::isnan(result))
        return Error{ErrorKind::invalid_argument, "an invalid operation.", {}};
    if (std::isinf(result))
        return Error{ErrorKind::overflow, "a value beyond the range of numbers.", {}};
    return result;
}

Error zero_divisor() {
    return {ErrorKind::division_by_zero, "division by zero.", {}};
}

} // namespace

Checked product(const Checked& a, const Checked& b) {
    if (!a)
        return a;
    if (!b)
        return b;
    return checked(*a * *b);
}

Checked quotient(const Checked& a, const Checked& b) {
    if (!a)
        return a;
    if (!b)
        return b;
    if (*b == 0.0)
        return zero_divisor();
    return checked(*a / *b);
}

Checked square_root(const Checked& x) {
    if (!x)
        return x;
    if (*x < 0.0)
        return Error{ErrorKind::invalid_argument, "the square root of a negative number.", {}};
    return checked(std::sqrt(*x));
}

Checked direct_product(double a, double b, double c) {
    return checked((a * b) * c);
}

Checked direct_quotient(double a, double b, double c) {
    if (c == 0.0)
        return zero_divisor();
    return checked((a * b) / c);
}

} // namespace halvern::runtime
