#include "runtime_error.h"

namespace halvern::runtime {

std::string_view describe(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::not_a_number:
        return "not a number";
    case ErrorKind::division_by_zero:
        return "division by zero";
    case ErrorKind::overflow:
        return "overflow";
    case ErrorKind::invalid_argument:
        return "invalid argument";
    case ErrorKind::field_access:
        return "field access";
    }
    return "run-time error";
}

RuntimeError RuntimeError::in_context(std::string_view context) const {
    std::string message(context);
    message += ": ";
    message += what();
    return RuntimeError(kind_, message);
}

RuntimeError field_access_error(std::string_view field_name, std::string_view what_failed) {
    std::string message = "the field ";
    message += field_name;
    message += ' ';
    message += what_failed;
    message += '.';
    return RuntimeError(ErrorKind::field_access, message);
}

} // namespace halvern::runtime
