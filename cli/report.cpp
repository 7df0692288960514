/*
 * Builds a single string from a calculation's results, as text, csv or json. The constructor
 * writes what stands before the first result, add() appends one result and counts it, and finish()
 * closes the json and hands the string over, so it is called once, after the last add(). Layout
 * sets which fields appear and in what order, with names and units from the calc tables. The count
 * and the swept flag decide the separators, the json array and whether text repeats the inputs.
 */
#include "cli/report.h"

#include "cli/numbers.h"

#include <algorithm>

namespace halvern::cli {
namespace {

std::string_view name_of(calc::Field field) {
    return calc::info(field).quantity;
}
std::string_view unit_of(calc::Field field) {
    return calc::info(field).unit;
}

Layout layout_for(const calc::CalculationInfo& calculation) {
    Layout layout;
    layout.inputs.assign(calculation.inputs.begin(), calculation.inputs.end());
    layout.results.assign(calculation.results.begin(), calculation.results.end());
    return layout;
}

// "Ls": {"value": 4.2328443033737, "unit": "nH", "text": "4.23"}
void append_json_value(std::string& out, calc::Field field, double value, std::string_view text) {
    // Name, unit and text go in without escaping, so none of them may hold a quote or a backslash.
    out += '"';
    out += name_of(field);
    out += "\": {\"value\": ";
    append_shortest(out, value);
    out += ", \"unit\": \"";
    out += unit_of(field);
    out += "\", \"text\": \"";
    out += text;
    out += "\"}";
}

} // namespace

const Layout& layout_of(calc::Calculation calculation) {
    // Built on the first call and kept until the program ends, so the reference that a Report
    // stores stays valid. The array follows the enum's values, which the assertion below pins
    // down.
    static const Layout layouts[] = {layout_for(calc::info(calc::Calculation::parameters)),
                                     layout_for(calc::info(calc::Calculation::circuit_elements))};
    static_assert(static_cast<int>(calc::Calculation::parameters) == 0 &&
                  static_cast<int>(calc::Calculation::circuit_elements) == 1);
    return layouts[static_cast<std::size_t>(calculation)];
}

Report::Report(const Layout& layout, Format format, Rounding rounding, bool swept)
    : layout_(layout), format_(format), rounding_(rounding), swept_(swept) {
    if (format_ == Format::csv) {
        // "Z0_ohms,F0_GHz,Ls_nH,...": each column's quantity and unit.
        const char* separator = "";
        // Inputs first, then results: the same order as add_csv() writes, so each heading stands
        // over its own column.
        for (const auto* fields : {&layout_.inputs, &layout_.results})
            for (const calc::Field field : *fields) {
                out_ += separator;
                out_ += name_of(field);
                out_ += '_';
                out_ += unit_of(field);
                separator = ",";
            }
        out_ += '\n';
    } else if (format_ == Format::json && swept_) {
        // A single json result is a bare object, so only a sweep opens an array.
        out_ += "[\n";
    }
}

void Report::reserve(std::size_t results) {
    // About what one result takes in each format, at most 64 MiB ahead.
    const std::size_t each = format_ == Format::json ? 1024 : 256;
    // At 1024 bytes each, json reserves for at most 65,536 results; a longer sweep still works,
    // and the string grows past that. 100,000 csv results reserve 25,600,000 bytes.
    out_.reserve(std::min(results, std::size_t{64 << 20} / each) * each);
}

runtime::Result<void> Report::append_rounded(std::string& out, calc::Field field,
                                             double value) const {
    // Significant digits win if both kinds of rounding are set.
    if (rounding_.significant) {
        append_significant(out, value, *rounding_.significant);
        return {};
    }
    // Without a number of decimals the field's own pattern decides; with one, only the count of
    // decimals changes.
    const runtime::DisplayPattern window = calc::info(field).pattern.without_prefix();
    return runtime::append_formatted(
        out, value, window.with_decimals(rounding_.decimals.value_or(window.decimals())));
}

runtime::Result<void> Report::add(const calc::FieldValues& inputs,
                                  const calc::FieldValues& results) {
    // A result that cannot be shown leaves the output as it was.
    const std::size_t size = out_.size();
    runtime::Result<void> done;
    switch (format_) {
    case Format::text:
        done = add_text(inputs, results);
        break;
    case Format::csv:
        done = add_csv(inputs, results);
        break;
    case Format::json:
        done = add_json(inputs, results);
        break;
    }
    if (!done) {
        // Cuts off the partial result, its separator included. The count stays as it was, so a
        // next result would begin as if this one had not been tried.
        out_.resize(size);
        return done;
    }
    ++count_;
    return {};
}

// "Ls  4.23 nH": the name, the window's text with its two blanks, the unit.
runtime::Result<void> Report::add_text(const calc::FieldValues& inputs,
                                       const calc::FieldValues& results) {
    if (swept_) {
        // The count does not yet include this result, so the blank line falls between blocks and
        // not before the first.
        if (count_ > 0)
            out_ += '\n';
        for (const calc::Field field : layout_.inputs) {
            out_ += name_of(field);
            out_ += "  ";
            append_plain(out_, inputs[field]);
            out_ += ' ';
            out_ += unit_of(field);
            out_ += '\n';
        }
    }
    for (const calc::Field field : layout_.results) {
        out_ += name_of(field);
        out_ += "  ";
        // Returning in the middle of a line is fine here, as add() restores the earlier length.
        if (runtime::Result<void> done = append_rounded(out_, field, results[field]); !done)
            return done;
        out_ += ' ';
        out_ += unit_of(field);
        out_ += '\n';
    }
    return {};
}

runtime::Result<void> Report::add_csv(const calc::FieldValues& inputs,
                                      const calc::FieldValues& results) {
    for (const calc::Field field : layout_.inputs) {
        append_plain(out_, inputs[field]);
        out_ += ',';
    }
    // Inputs are written in full whatever the rounding; results are too, unless decimals or
    // significant digits were asked for.
    const bool rounded = rounding_.decimals || rounding_.significant;
    const char* separator = "";
    for (const calc::Field field : layout_.results) {
        out_ += separator;
        separator = ",";
        if (!rounded)
            append_plain(out_, results[field]);
        else if (runtime::Result<void> done = append_rounded(out_, field, results[field]); !done)
            return done;
    }
    out_ += '\n';
    return {};
}

// {"inputs": {"Z0": {...}, "F0": {...}}, "results": {"Ls": {...}, ...}}: each value in full,
// its unit, and its text: an input's in full, a result's as text shows it.
runtime::Result<void> Report::add_json(const calc::FieldValues& inputs,
                                       const calc::FieldValues& results) {
    // The comma is written ahead of each later object, so the last one has none after it, as json
    // demands.
    if (swept_)
        out_ += count_ > 0 ? ",\n  " : "  ";
    std::string text;
    out_ += "{\"inputs\": {";
    const char* separator = "";
    for (const calc::Field field : layout_.inputs) {
        out_ += separator;
        separator = ", ";
        // One string is reused for every field, so it must be emptied before each value.
        text.clear();
        append_plain(text, inputs[field]);
        append_json_value(out_, field, inputs[field], text);
    }
    out_ += "}, \"results\": {";
    separator = "";
    for (const calc::Field field : layout_.results) {
        out_ += separator;
        separator = ", ";
        text.clear();
        if (runtime::Result<void> done = append_rounded(text, field, results[field]); !done)
            return done;
        // The value keeps its full precision even when the text beside it is rounded.
        append_json_value(out_, field, results[field], text);
    }
    out_ += "}}";
    return {};
}

std::string Report::finish() {
    if (format_ == Format::json)
        out_ += swept_ ? "\n]\n" : "\n";
    // out_ is a member, so a plain return would copy it; the move hands over a long sweep's text
    // without that.
    return std::move(out_);
}

} // namespace halvern::cli
