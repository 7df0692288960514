/*
 * Builds an Error's texts, joining context and message only when shown, so the context can grow
 * outwards while kind and message stay as first reported.
 */
#include "runtime/error.h"

namespace halvern::runtime {

std::string Error::text() const {
    if (context.empty())
        return message;
    std::string shown = context;
    shown += ": ";
    shown += message;
    return shown;
}

Error Error::in_context(std::string_view outer) const {
    std::string nested(outer);
    // The newest context leads: "b" put in "a" gives "a: b", and an empty one adds no colon.
    if (!context.empty()) {
        nested += ": ";
        nested += context;
    }
    return {kind, message, std::move(nested)};
}

Error field_access_error(std::string_view field_name, std::string_view what_failed) {
    std::string message = "the field ";
    message += field_name;
    message += ' ';
    message += what_failed;
    // The full stop is added here, so what_failed comes without one.
    message += '.';
    return {ErrorKind::field_access, std::move(message), {}};
}

} // namespace halvern::runtime
