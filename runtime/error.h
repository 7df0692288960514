// The program's one failure type, as a value: what went wrong, what to tell the user and what was
// being done. The core reports every failing conversion, arithmetic step or field access so and
// never throws, since the browser's WebAssembly build has no C++ exceptions; each front end shows
// Error::text() in one place.
//
// runtime/, the services the calculations need and nothing of the design (standard library only):
//   error.h            this failure type, Error, and Result: a value or the failure in its way
//   number_text.h      a field's text to a double, its messages, and how a message quotes a text
//   display_pattern.h  a double to text by a pattern such as "  ##0.00", checked at compile time
//   checked_math.h     products, quotients and roots that fail instead of giving an infinity
//                      ("why is Ls x Cp tested after the fact": checked_math.h's direct_ pair)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace halvern::runtime {

enum class ErrorKind {
    not_a_number,     // a field's text is not one number
    division_by_zero, // a zero divisor
    overflow,         // a value beyond the range of a double
    invalid_argument, // a square root of a negative number, an invalid operation
    field_access,     // a field could not be read or replaced
};

struct Error {
    ErrorKind kind;
    std::string message; // what is wrong and how to mend it: "Cp is zero; enter a non-zero Cp."
    std::string context; // what was being done: "Z0 and F0 were not calculated"; may be empty

    // "context: message", or the message alone: what the user is shown.
    std::string text() const;
    // The same failure, said to have happened while doing what context says.
    Error in_context(std::string_view outer) const;
};

// A field that could not be read or written.
Error field_access_error(std::string_view field_name, std::string_view what_failed);

// A value, or the failure that stood in its way.
template <class T>
class [[nodiscard]] Result {
public:
    Result(const T& value) : state_(std::in_place_index<0>, value) {}         // NOLINT
    Result(T&& value) : state_(std::in_place_index<0>, std::move(value)) {}   // NOLINT
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {} // NOLINT

    bool has_value() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }
    // Only where has_value().
    const T& operator*() const& noexcept { return *std::get_if<0>(&state_); }
    T& operator*() & noexcept { return *std::get_if<0>(&state_); }
    T&& operator*() && noexcept { return std::move(*std::get_if<0>(&state_)); }
    const T* operator->() const noexcept { return std::get_if<0>(&state_); }
    // Only where !has_value().
    const Error& error() const& noexcept { return *std::get_if<1>(&state_); }
    Error&& error() && noexcept { return std::move(*std::get_if<1>(&state_)); }

private:
    std::variant<T, Error> state_;
};

// Done, or the failure that stopped it.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {} // NOLINT

    bool has_value() const noexcept { return !error_; }
    explicit operator bool() const noexcept { return has_value(); }
    const Error& error() const& noexcept { return *error_; }
    Error&& error() && noexcept { return std::move(*error_); }

private:
    std::optional<Error> error_;
};

} // namespace halvern::runtime
