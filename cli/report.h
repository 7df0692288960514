// Results as text, csv or json: the inputs of each result, then its values.
#pragma once

#include "calc/calculations.h"
#include "calc/fields.h"
#include "cli/arguments.h"
#include "runtime/display_pattern.h"
#include "runtime/error.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvern::cli {

struct Column {
    calc::Field field; // its name ("Cp_trap"), unit and the window's decimals
    std::string key;   // json's: "z0" for an input or a parameter, the name for an element
};

struct Layout {
    std::vector<Column> inputs, results;
    std::string_view results_group; // json: "elements" puts the results in an object of theirs
};

// A calculation's inputs and results, as its table lists them.
const Layout& layout_of(calc::Calculation calculation);

class Report {
public:
    // digits: decimals in place of the window's; swept: several results, so the inputs of each
    // are shown in text and json gives an array.
    Report(const Layout& layout, Format format, std::optional<int> digits, bool swept);

    // Room for this many results, so that a long sweep is not copied as it grows.
    void reserve(std::size_t results);
    // One result, its values taken by the layout's fields.
    runtime::Result<void> add(const calc::FieldValues& inputs, const calc::FieldValues& results);
    // The whole output; the report is spent.
    std::string finish();

private:
    runtime::Result<void> add_text(const calc::FieldValues& inputs,
                                   const calc::FieldValues& results);
    runtime::Result<void> add_csv(const calc::FieldValues& inputs,
                                  const calc::FieldValues& results);
    runtime::Result<void> add_json(const calc::FieldValues& inputs,
                                   const calc::FieldValues& results);
    runtime::DisplayPattern pattern(const Column& column) const;

    const Layout& layout_;
    Format format_;
    std::optional<int> digits_;
    bool swept_;
    std::size_t count_ = 0;
    std::string out_;
};

} // namespace halvern::cli
