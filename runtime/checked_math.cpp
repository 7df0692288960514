#include "runtime/checked_math.h"

#include <cmath>

namespace halvern::runtime {
namespace {

using Fault = Checked::Fault;

// Operands are finite wherever the program calls these, so an infinite result is an overflow
// and a NaN an invalid operation: the same verdict as the processor's status flags, without
// relying on the compiler keeping the arithmetic on one side of a flag test.
Checked checked(double result) {
    if (std::isnan(result))
        return Checked::failed(Fault::invalid_operation);
    if (std::isinf(result))
        return Checked::failed(Fault::overflow);
    return result;
}

} // namespace

ErrorKind Checked::kind() const noexcept {
    switch (fault_) {
    case Fault::division_by_zero:
        return ErrorKind::division_by_zero;
    case Fault::overflow:
        return ErrorKind::overflow;
    default:
        return ErrorKind::invalid_argument;
    }
}

Error Checked::error() const {
    switch (fault_) {
    case Fault::negative_root:
        return {kind(), "the square root of a negative number.", {}};
    case Fault::division_by_zero:
        return {kind(), "division by zero.", {}};
    case Fault::overflow:
        return {kind(), "a value beyond the range of numbers.", {}};
    default:
        return {kind(), "an invalid operation.", {}};
    }
}

Checked product(Checked a, Checked b) {
    if (!a)
        return a;
    if (!b)
        return b;
    return checked(*a * *b);
}

Checked quotient(Checked a, Checked b) {
    if (!a)
        return a;
    if (!b)
        return b;
    if (*b == 0.0)
        return Checked::failed(Fault::division_by_zero);
    return checked(*a / *b);
}

Checked square_root(Checked x) {
    if (!x)
        return x;
    if (*x < 0.0)
        return Checked::failed(Fault::negative_root);
    return checked(std::sqrt(*x));
}

Checked direct_product(double a, double b, double c) {
    return checked((a * b) * c);
}

Checked direct_quotient(double a, double b, double c) {
    if (c == 0.0)
        return Checked::failed(Fault::division_by_zero);
    return checked((a * b) / c);
}

} // namespace halvern::runtime
