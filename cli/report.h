// Results as text, csv or json: the inputs of each result, then its values.
#pragma once

#include "cli/arguments.h"
#include "runtime/display_pattern.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvern::cli {

struct Column {
    std::string_view name; // as the form's labels give it: "Cp_trap"
    std::string_view key;  // json's: "cp_trap" for an input or a parameter, the name otherwise
    std::string_view unit;
    const runtime::DisplayPattern* window_pattern; // how the window shows a result: its decimals
};

struct Layout {
    std::vector<Column> inputs, results;
    std::string_view results_group; // json: "elements" puts the results in an object of theirs
};

// The twelve elements of synthesis, and the two parameters of recovery.
const Layout& elements_layout();
const Layout& parameters_layout();

class Report {
public:
    // digits: decimals in place of the window's; swept: several results, so the inputs of each
    // are shown in text and json gives an array.
    Report(const Layout& layout, Format format, std::optional<int> digits, bool swept);

    // Room for this many results, so that a long sweep is not copied as it grows.
    void reserve(std::size_t results);
    // The values in the layout's order.
    void add(std::span<const double> inputs, std::span<const double> results);
    // The whole output; the report is spent.
    std::string finish();

private:
    void add_text(std::span<const double> inputs, std::span<const double> results);
    void add_csv(std::span<const double> inputs, std::span<const double> results);
    void add_json(std::span<const double> inputs, std::span<const double> results);
    const runtime::DisplayPattern& pattern(const Column& column) const;

    const Layout& layout_;
    Format format_;
    std::optional<int> digits_;
    bool swept_;
    std::size_t count_ = 0;
    std::string out_;
};

} // namespace halvern::cli
