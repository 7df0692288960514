// Results as text, csv or json: the inputs of each result, then its values. Text shows the
// window's texts, for people; csv and json carry every value in full, for programs.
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

// A calculation's inputs and results, as its table lists them. Every format names a value by
// its field's quantity ("Cp_trap"), as the form's labels do, and gives its unit.
struct Layout {
    std::vector<calc::Field> inputs, results;
};
const Layout& layout_of(calc::Calculation calculation);

// How the results' numbers are written where the format leaves it open: the window's decimals
// (or in full, for csv), --digits decimals, or --significant digits.
struct Rounding {
    std::optional<int> decimals, significant;
};

class Report {
public:
    // swept: several results, so the inputs of each are shown in text and json gives an array.
    Report(const Layout& layout, Format format, Rounding rounding, bool swept);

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
    // A result as text shows it: the window's text without its blanks, or rounded as asked.
    runtime::Result<void> append_rounded(std::string& out, calc::Field field, double value) const;

    const Layout& layout_;
    Format format_;
    Rounding rounding_;
    bool swept_;
    std::size_t count_ = 0;
    std::string out_;
};

} // namespace halvern::cli
