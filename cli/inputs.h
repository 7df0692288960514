// The numbers of the command line, read as the window reads its fields, and the window's own
// message when one cannot be read or used.
#pragma once

#include "calc/fields.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvern::cli {

// Which of the window's calculations a number goes into: it decides the message's opening.
enum class Calculation { elements, parameters };

// One value of an input, with the text the user typed; a sweep's values have none.
struct Input {
    double value;
    std::string typed;

    // What the window's field would hold: the typed text, or the value written in full.
    std::string text() const;
};

struct Inputs {
    std::vector<Input> values;
    bool swept = false; // given as start:stop:step or more than once
};

// The most results one command line may ask for.
inline constexpr std::size_t most_results = 100'000;

// A field's text read with the window's conversion. On failure, raises the RuntimeError that
// the window's calculation raises for that text.
double read_input(Calculation calculation, calc::Field field, std::string_view text);

// Runs the window's calculation on the given texts (the others as the window opens) and raises
// its error. Used when a value fails, so that the message is the window's to the letter.
[[noreturn]] void raise_as_window(Calculation calculation,
                                  std::span<const std::pair<calc::Field, std::string>> texts);

// Every value of an option's occurrences in order: a number, or start:stop:step with both ends
// included when the step lands on them. Raises a UsageError for a malformed sweep.
Inputs expand(Calculation calculation, calc::Field field, std::string_view option,
              std::span<const std::string> occurrences);

} // namespace halvern::cli
