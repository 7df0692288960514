// The fourteen fields that hold the program's data: each one's name, quantity, unit, display
// pattern and opening text, in one table that every front end reads; the values of a
// calculation by field; and the two operations through which the window's calculations reach
// the fields.
#pragma once

#include "runtime/display_pattern.h"
#include "runtime/error.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace halvern::calc {

enum class Field {
    z0,
    f0,
    Ls,
    Cp,
    Cp_trap,
    Lp_trap,
    Lpi,
    Cpi,
    Lt,
    Ct,
    Cpi_trap,
    Lpi_trap,
    Ct_trap,
    Lt_trap,
};

// How a calculation writes a value: two decimals for F0 and the element values, one for Z0.
inline constexpr runtime::DisplayPattern two_decimals = "  ##0.00";
inline constexpr runtime::DisplayPattern one_decimal = "  ##0.0";

struct FieldInfo {
    Field field;
    std::string_view name;           // the window's object name, "z0_txt"
    std::string_view quantity;       // as the labels name it, "Z0"
    std::string_view unit;           // as the form's unit labels write it, "ohms"
    runtime::DisplayPattern pattern; // how a calculation writes it
    std::string_view opening_text;   // what the field holds when the window opens, blanks included
};

// The opening texts are the form's own, not computed: the four inputs of the calculations open
// with one blank where a calculation writes two. Lpi_trap opens with "3.41", what synthesis gives
// for the opening Z0 and F0, where the form had a stale "3.38" that the first click changed.
// clang-format off
inline constexpr std::array<FieldInfo, 14> field_table{{
    {Field::z0,       "z0_txt",       "Z0",       "ohms", one_decimal,  " 50.0"},
    {Field::f0,       "f0_txt",       "F0",       "GHz",  two_decimals, " 1.88"},
    {Field::Ls,       "Ls_txt",       "Ls",       "nH",   two_decimals, " 4.23"},
    {Field::Cp,       "Cp_txt",       "Cp",       "pF",   two_decimals, " 1.69"},
    {Field::Cp_trap,  "Cp_trap_txt",  "Cp_trap",  "pF",   two_decimals, "1.27"},
    {Field::Lp_trap,  "Lp_trap_txt",  "Lp_trap",  "nH",   two_decimals, "1.41"},
    {Field::Lpi,      "Lpi_txt",      "Lpi",      "nH",   two_decimals, "2.99"},
    {Field::Cpi,      "Cpi_txt",      "Cpi",      "pF",   two_decimals, "0.70"},
    {Field::Lt,       "Lt_txt",       "Lt",       "nH",   two_decimals, "1.75"},
    {Field::Ct,       "Ct_txt",       "Ct",       "pF",   two_decimals, "1.20"},
    {Field::Cpi_trap, "Cpi_trap_txt", "Cpi_trap", "pF",   two_decimals, "0.53"},
    {Field::Lpi_trap, "Lpi_trap_txt", "Lpi_trap", "nH",   two_decimals, "3.41"},
    {Field::Ct_trap,  "Ct_trap_txt",  "Ct_trap",  "pF",   two_decimals, "0.90"},
    {Field::Lt_trap,  "Lt_trap_txt",  "Lt_trap",  "nH",   two_decimals, "2.00"},
}};
// clang-format on

constexpr std::size_t index(Field field) {
    return static_cast<std::size_t>(field);
}
constexpr const FieldInfo& info(Field field) {
    return field_table[index(field)];
}
constexpr std::string_view name(Field field) {
    return info(field).name;
}
// A well-formed value of the field, for messages: its opening text without the blank.
constexpr std::string_view example(Field field) {
    std::string_view text = info(field).opening_text;
    text.remove_prefix(text.find_first_not_of(' '));
    return text;
}

// The twelve element values (nH or pF) are every field but the design's Z0 and F0.
constexpr bool is_element(Field field) {
    return field != Field::z0 && field != Field::f0;
}
// The element fields in the table's order, which is the form's.
inline constexpr std::array<Field, 12> element_fields = [] {
    std::array<Field, 12> fields{};
    std::size_t n = 0;
    for (const FieldInfo& about : field_table)
        if (is_element(about.field))
            fields[n++] = about.field;
    return fields;
}();

// One number per field, indexed by field: what a calculation takes or gives.
class FieldValues {
public:
    constexpr double operator[](Field field) const noexcept { return values_[index(field)]; }
    constexpr double& operator[](Field field) noexcept { return values_[index(field)]; }

private:
    std::array<double, field_table.size()> values_{};
};

// Reads and replaces a field's whole text (UTF-8). A failing access gives an Error of kind
// field_access.
class FieldStore {
public:
    virtual ~FieldStore() = default;
    virtual runtime::Result<std::string> text(Field field) const = 0;
    virtual runtime::Result<void> replace_text(Field field, std::string_view text) = 0;

protected:
    FieldStore() = default;
    FieldStore(const FieldStore&) = default;
    FieldStore& operator=(const FieldStore&) = default;
};

// A text as the field's number, as the window reads it; errors name the field's quantity.
runtime::Result<double> to_number(Field field, std::string_view text);
// The field's whole text as a number.
runtime::Result<double> read_number(const FieldStore& store, Field field);
// The value written into the field by the field's pattern.
runtime::Result<void> write_number(FieldStore& store, Field field, double value);

} // namespace halvern::calc
