// The console program as a function: the command line in, its output and messages out.
//
// cli/, halvern-cli, on calc/ alone (docs/cli.md says how it reports and sweeps):
//   main.cpp      main(): argv, std::cout and std::cerr handed to run()
//   program.h     this entry point and its exit statuses; each command's work
//   arguments.h   the command line: commands, options, usage errors, --help
//   inputs.h      numbers and sweeps read as the window reads a field, with its messages
//   report.h      text, csv and json of a calculation's inputs and results, from calc's tables
//   circuits.h    the SPICE netlist and the Touchstone file of a design
//   numbers.h     numbers written in full, where no display rounding applies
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
