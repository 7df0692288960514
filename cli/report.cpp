#include "cli/report.h"

#include "calc/fields.h"
#include "cli/numbers.h"

#include <algorithm>
#include <array>

namespace halvern::cli {
namespace {

using runtime::DisplayPattern;

// The window's patterns with 0 to 17 decimals, without its two leading blanks.
constexpr std::array<DisplayPattern, most_digits + 1> decimals{{
    "##0",
    "##0.0",
    "##0.00",
    "##0.000",
    "##0.0000",
    "##0.00000",
    "##0.000000",
    "##0.0000000",
    "##0.00000000",
    "##0.000000000",
    "##0.0000000000",
    "##0.00000000000",
    "##0.000000000000",
    "##0.0000000000000",
    "##0.00000000000000",
    "##0.000000000000000",
    "##0.0000000000000000",
    "##0.00000000000000000",
}};
static_assert(decimals[most_digits].decimals() == most_digits);
static_assert(runtime::two_decimals.prefix() == "  " && runtime::one_decimal.prefix() == "  ");
static_assert(decimals[2].decimals() == runtime::two_decimals.decimals() &&
              decimals[1].decimals() == runtime::one_decimal.decimals());

constexpr std::string_view unit_of(std::string_view name) {
    return name.front() == 'L' ? "nH" : "pF";
}

// "key": {"value": 4.2328443033737, "unit": "nH", "text": "4.23"}, the text as shown or, for
// an input, the value in full.
void append_json_value(std::string& out, std::string_view key, double value, std::string_view unit,
                       const DisplayPattern* shown) {
    out += '"';
    out += key;
    out += "\": {\"value\": ";
    append_shortest(out, value);
    out += ", \"unit\": \"";
    out += unit;
    out += "\", \"text\": \"";
    if (shown)
        runtime::append_formatted(out, value, *shown);
    else
        append_shortest(out, value);
    out += "\"}";
}

} // namespace

const Layout& elements_layout() {
    static const Layout layout = [] {
        Layout l;
        l.inputs = {{"Z0", "z0", "ohm", &runtime::one_decimal},
                    {"F0", "f0", "GHz", &runtime::two_decimals}};
        // In the order of the form's labels.
        for (const calc::FieldInfo& about : calc::field_table)
            if (about.field != calc::Field::z0 && about.field != calc::Field::f0)
                l.results.push_back({about.quantity, about.quantity, unit_of(about.quantity),
                                     &runtime::two_decimals});
        l.results_group = "elements";
        return l;
    }();
    return layout;
}

const Layout& parameters_layout() {
    static const Layout layout{
        {{"Ls", "ls", "nH", &runtime::two_decimals}, {"Cp", "cp", "pF", &runtime::two_decimals}},
        {{"F0", "f0", "GHz", &runtime::two_decimals}, {"Z0", "z0", "ohm", &runtime::one_decimal}},
        {}};
    return layout;
}

Report::Report(const Layout& layout, Format format, std::optional<int> digits, bool swept)
    : layout_(layout), format_(format), digits_(digits), swept_(swept) {
    if (format_ == Format::csv) {
        const char* separator = "";
        for (const auto* columns : {&layout_.inputs, &layout_.results})
            for (const Column& column : *columns) {
                out_ += separator;
                out_ += column.name;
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

const DisplayPattern& Report::pattern(const Column& column) const {
    return decimals[static_cast<std::size_t>(digits_.value_or(column.window_pattern->decimals()))];
}

void Report::add(std::span<const double> inputs, std::span<const double> results) {
    switch (format_) {
    case Format::text:
        add_text(inputs, results);
        break;
    case Format::csv:
        add_csv(inputs, results);
        break;
    case Format::json:
        add_json(inputs, results);
        break;
    }
    ++count_;
}

// "Ls  4.23 nH": the name, the window's text with its blanks, the unit.
void Report::add_text(std::span<const double> inputs, std::span<const double> results) {
    if (swept_) {
        if (count_ > 0)
            out_ += '\n';
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            out_ += layout_.inputs[i].name;
            out_ += "  ";
            append_shortest(out_, inputs[i]);
            out_ += ' ';
            out_ += layout_.inputs[i].unit;
            out_ += '\n';
        }
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Column& column = layout_.results[i];
        out_ += column.name;
        out_ += "  "; // the window's text has two blanks before its digits
        runtime::append_formatted(out_, results[i], pattern(column));
        out_ += ' ';
        out_ += column.unit;
        out_ += '\n';
    }
}

void Report::add_csv(std::span<const double> inputs, std::span<const double> results) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        append_shortest(out_, inputs[i]);
        out_ += ',';
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (i > 0)
            out_ += ',';
        runtime::append_formatted(out_, results[i], pattern(layout_.results[i]));
    }
    out_ += '\n';
}

void Report::add_json(std::span<const double> inputs, std::span<const double> results) {
    if (swept_)
        out_ += count_ > 0 ? ",\n  " : "  ";
    out_ += '{';
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Column& column = layout_.inputs[i];
        if (i > 0)
            out_ += ", ";
        append_json_value(out_, column.key, inputs[i], column.unit, nullptr);
    }
    const bool grouped = !layout_.results_group.empty();
    if (grouped) {
        out_ += ", \"";
        out_ += layout_.results_group;
        out_ += "\": {";
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Column& column = layout_.results[i];
        if (i > 0 || !grouped)
            out_ += ", ";
        // json carries the whole value; its text is the window's, at two decimals or --digits.
        append_json_value(out_, column.key, results[i], column.unit, &pattern(column));
    }
    if (grouped)
        out_ += '}';
    out_ += '}';
}

std::string Report::finish() {
    if (format_ == Format::json)
        out_ += swept_ ? "\n]\n" : "\n";
    return std::move(out_);
}

} // namespace halvern::cli
