// One step of a calculation: a failing runtime operation is reported in the designer's terms.
#pragma once

#include "runtime/runtime_error.h"

#include <string>
#include <string_view>

namespace halvern::calc::detail {

// What to tell the user when a step fails in each way; empty keeps the runtime's words.
struct Remedies {
    std::string_view zero_divisor = {};
    std::string_view overflow = {};
    std::string_view invalid = {};
};

template <class Operation>
auto step(const Remedies& remedies, Operation&& operation) {
    try {
        return operation();
    } catch (const runtime::RuntimeError& error) {
        std::string_view message;
        switch (error.kind()) {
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
            throw;
        throw runtime::RuntimeError(error.kind(), std::string(message));
    }
}

} // namespace halvern::calc::detail
