// The one error type of the program: every failing conversion, arithmetic step or field access
// raises it, and the window reports it in one place.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace halvern::runtime {

enum class ErrorKind {
    not_a_number,     // a field's text is not one number
    division_by_zero, // a zero divisor
    overflow,         // a value beyond the range of a double
    invalid_argument, // a square root of a negative number, an invalid operation
    field_access,     // a field could not be read or replaced
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(ErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    ErrorKind kind() const noexcept { return kind_; }

    // The same error with a sentence in front that says what was being done.
    RuntimeError in_context(std::string_view context) const;

private:
    ErrorKind kind_;
};

// A field that could not be read or written.
RuntimeError field_access_error(std::string_view field_name, std::string_view what_failed);

} // namespace halvern::runtime
