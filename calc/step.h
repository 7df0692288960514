// One step of a calculation: a failing runtime operation is reported in the designer's terms.
#pragma once

#include "runtime/checked_math.h"
#include "runtime/error.h"

#include <string>
#include <string_view>

namespace halvern::calc::detail {

// What to tell the user when a step fails in each way; empty keeps the runtime's words.
struct Remedies {
    std::string_view zero_divisor = {};
    std::string_view overflow = {};
    std::string_view invalid = {};
};

// The step's result, its failure said with the remedy for its kind, or in the runtime's words
// where it has none. A step's operands are plain doubles, so that a failure of an earlier step
// never takes this step's words.
inline runtime::Result<double> step(const Remedies& remedies, runtime::Checked result) {
    if (result)
        return *result;
    std::string_view message;
    switch (result.kind()) {
    case runtime::ErrorKind::division_by_zero:
        message = remedies.zero_divisor;
        break;
    case runtime::ErrorKind::overflow:
        message = remedies.overflow;
        break;
    case runtime::ErrorKind::invalid_argument:
        message = remedies.invalid;
        break;
    default:
        break;
    }
    if (message.empty())
        return result.error();
    return runtime::Error{result.kind(), std::string(message), {}};
}

} // namespace halvern::calc::detail
