#include "cli/report.h"

#include "cli/numbers.h"

#include <algorithm>

namespace halvern::cli {
namespace {

using runtime::DisplayPattern;

std::string_view name_of(const Column& column) {
    return calc::info(column.field).quantity;
}
std::string_view unit_of(const Column& column) {
    return calc::info(column.field).unit;
}

// "key": {"value": 4.2328443033737, "unit": "nH", "text": "4.23"}, the text as shown or, for
// an input, the value in full.
runtime::Result<void> append_json_value(std::string& out, const Column& column, double value,
                                        const DisplayPattern* shown) {
    std::string entry = "\"";
    entry += column.key;
    entry += "\": {\"value\": ";
    append_shortest(entry, value);
    entry += ", \"unit\": \"";
    entry += unit_of(column);
    entry += "\", \"text\": \"";
    if (shown) {
        if (runtime::Result<void> done = runtime::append_formatted(entry, value, *shown); !done)
            return done;
    } else {
        append_shortest(entry, value);
    }
    entry += "\"}";
    out += entry;
    return {};
}

Layout layout_for(const calc::CalculationInfo& calculation) {
    Layout layout;
    const bool elements = calculation.calculation == calc::Calculation::circuit_elements;
    for (const calc::Field field : calculation.inputs)
        layout.inputs.push_back({field, lower_case(calc::info(field).quantity)});
    for (const calc::Field field : calculation.results)
        layout.results.push_back({field, elements ? std::string(calc::info(field).quantity)
                                                  : lower_case(calc::info(field).quantity)});
    if (elements)
        layout.results_group = "elements";
    return layout;
}

} // namespace

const Layout& layout_of(calc::Calculation calculation) {
    static const Layout layouts[] = {layout_for(calc::info(calc::Calculation::parameters)),
                                     layout_for(calc::info(calc::Calculation::circuit_elements))};
    static_assert(static_cast<int>(calc::Calculation::parameters) == 0 &&
                  static_cast<int>(calc::Calculation::circuit_elements) == 1);
    return layouts[static_cast<std::size_t>(calculation)];
}

Report::Report(const Layout& layout, Format format, std::optional<int> digits, bool swept)
    : layout_(layout), format_(format), digits_(digits), swept_(swept) {
    if (format_ == Format::csv) {
        const char* separator = "";
        for (const auto* columns : {&layout_.inputs, &layout_.results})
            for (const Column& column : *columns) {
                out_ += separator;
                out_ += name_of(column);
                separator = ",";
            }
        out_ += '\n';
    } else if (format_ == Format::json && swept_) {
        out_ += "[\n";
    }
}

void Report::reserve(std::size_t results) {
    // About what one result takes in each format, at most 64 MiB ahead.
    const std::size_t each = format_ == Format::json ? 1024 : format_ == Format::text ? 256 : 128;
    out_.reserve(std::min(results, std::size_t{64 << 20} / each) * each);
}

// The window's digits without its leading blanks, with --digits decimals where given.
DisplayPattern Report::pattern(const Column& column) const {
    const DisplayPattern window = calc::info(column.field).pattern.without_prefix();
    return window.with_decimals(digits_.value_or(window.decimals()));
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
        out_.resize(size);
        return done;
    }
    ++count_;
    return {};
}

// "Ls  4.23 nH": the name, the window's text with its blanks, the unit.
runtime::Result<void> Report::add_text(const calc::FieldValues& inputs,
                                       const calc::FieldValues& results) {
    if (swept_) {
        if (count_ > 0)
            out_ += '\n';
        for (const Column& column : layout_.inputs) {
            out_ += name_of(column);
            out_ += "  ";
            append_shortest(out_, inputs[column.field]);
            out_ += ' ';
            out_ += unit_of(column);
            out_ += '\n';
        }
    }
    for (const Column& column : layout_.results) {
        out_ += name_of(column);
        out_ += "  "; // the window's text has two blanks before its digits
        if (runtime::Result<void> done =
                runtime::append_formatted(out_, results[column.field], pattern(column));
            !done)
            return done;
        out_ += ' ';
        out_ += unit_of(column);
        out_ += '\n';
    }
    return {};
}

runtime::Result<void> Report::add_csv(const calc::FieldValues& inputs,
                                      const calc::FieldValues& results) {
    for (const Column& column : layout_.inputs) {
        append_shortest(out_, inputs[column.field]);
        out_ += ',';
    }
    const char* separator = "";
    for (const Column& column : layout_.results) {
        out_ += separator;
        separator = ",";
        if (runtime::Result<void> done =
                runtime::append_formatted(out_, results[column.field], pattern(column));
            !done)
            return done;
    }
    out_ += '\n';
    return {};
}

runtime::Result<void> Report::add_json(const calc::FieldValues& inputs,
                                       const calc::FieldValues& results) {
    if (swept_)
        out_ += count_ > 0 ? ",\n  " : "  ";
    out_ += '{';
    for (std::size_t i = 0; i < layout_.inputs.size(); ++i) {
        const Column& column = layout_.inputs[i];
        if (i > 0)
            out_ += ", ";
        if (runtime::Result<void> done =
                append_json_value(out_, column, inputs[column.field], nullptr);
            !done)
            return done;
    }
    const bool grouped = !layout_.results_group.empty();
    if (grouped) {
        out_ += ", \"";
        out_ += layout_.results_group;
        out_ += "\": {";
    }
    for (std::size_t i = 0; i < layout_.results.size(); ++i) {
        const Column& column = layout_.results[i];
        if (i > 0 || !grouped)
            out_ += ", ";
        // json carries the whole value; its text is the window's, at its decimals or --digits.
        const DisplayPattern shown = pattern(column);
        if (runtime::Result<void> done =
                append_json_value(out_, column, results[column.field], &shown);
            !done)
            return done;
    }
    if (grouped)
        out_ += '}';
    out_ += '}';
    return {};
}

std::string Report::finish() {
    if (format_ == Format::json)
        out_ += swept_ ? "\n]\n" : "\n";
    return std::move(out_);
}

} // namespace halvern::cli
