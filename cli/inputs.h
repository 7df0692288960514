// The numbers of the command line, read as the window reads its fields, with the window's own
// message when one cannot be read.
#pragma once

#include "calc/calculations.h"
#include "calc/fields.h"
#include "runtime/error.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvern::cli {

struct Inputs {
    std::vector<double> values;
    bool swept = false; // given as start:stop:step or more than once
};

// The most results one command line may ask for.
inline constexpr std::size_t most_results = 100'000;

// Every value of an option's occurrences in order: a number, or start:stop:step with both ends
// included when the step lands on them. A text that is not a number gives the calculation's
// message for it; a malformed sweep raises a UsageError.
runtime::Result<Inputs> expand(calc::Calculation calculation, calc::Field field,
                               std::string_view option, std::span<const std::string> occurrences);

} // namespace halvern::cli
