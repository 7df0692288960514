// The console program as a function: the command line in, its output and messages out.
#pragma once

#include <ostream>
#include <span>

namespace halvern::cli {

// Exit statuses.
inline constexpr int success = 0;
inline constexpr int calculation_failed = 1; // zero, opposite signs, overflow
inline constexpr int usage_error = 2;        // a bad command line or a text that is not a number

// argv as main() has it, its program name first. Writes the whole output to out on success and
// nothing on failure, when the message goes to err.
int run(std::span<const char* const> argv, std::ostream& out, std::ostream& err);

} // namespace halvern::cli
