/*
 * Builds errors with finished messages: a context is put in front of an existing message with a
 * colon while the kind is kept, and a field failure becomes one sentence of kind field_access.
 */
#include "runtime/runtime_error.h"

namespace halvern::runtime {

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
