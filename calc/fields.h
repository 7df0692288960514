// The fourteen fields that hold the program's data, and the two operations through which the
// calculations reach them.
#pragma once

#include <array>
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

struct FieldInfo {
    Field field;
    std::string_view name;         // the window's object name, "z0_txt"
    std::string_view quantity;     // as the labels name it, "Z0"
    std::string_view opening_text; // what the field holds when the window opens, blanks included
};

// The opening texts are the form's own, not computed: the four inputs of the calculations open
// with one blank where a calculation writes two. Lpi_trap opens with "3.41", what synthesis gives
// for the opening Z0 and F0, where the form had a stale "3.38" that the first click changed.
// clang-format off
inline constexpr std::array<FieldInfo, 14> field_table{{
    {Field::z0,       "z0_txt",       "Z0",       " 50.0"},
    {Field::f0,       "f0_txt",       "F0",       " 1.88"},
    {Field::Ls,       "Ls_txt",       "Ls",       " 4.23"},
    {Field::Cp,       "Cp_txt",       "Cp",       " 1.69"},
    {Field::Cp_trap,  "Cp_trap_txt",  "Cp_trap",  "1.27"},
    {Field::Lp_trap,  "Lp_trap_txt",  "Lp_trap",  "1.41"},
    {Field::Lpi,      "Lpi_txt",      "Lpi",      "2.99"},
    {Field::Cpi,      "Cpi_txt",      "Cpi",      "0.70"},
    {Field::Lt,       "Lt_txt",       "Lt",       "1.75"},
    {Field::Ct,       "Ct_txt",       "Ct",       "1.20"},
    {Field::Cpi_trap, "Cpi_trap_txt", "Cpi_trap", "0.53"},
    {Field::Lpi_trap, "Lpi_trap_txt", "Lpi_trap", "3.41"},
    {Field::Ct_trap,  "Ct_trap_txt",  "Ct_trap",  "0.90"},
    {Field::Lt_trap,  "Lt_trap_txt",  "Lt_trap",  "2.00"},
}};
// clang-format on

constexpr const FieldInfo& info(Field field) {
    return field_table[static_cast<std::size_t>(field)];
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

// Reads and replaces a field's whole text (UTF-8). A failing access raises a RuntimeError of
// kind field_access.
class FieldStore {
public:
    virtual ~FieldStore() = default;
    virtual std::string text(Field field) const = 0;
    virtual void replace_text(Field field, std::string_view text) = 0;

protected:
    FieldStore() = default;
    FieldStore(const FieldStore&) = default;
    FieldStore& operator=(const FieldStore&) = default;
};

// The field's whole text as a number; errors name the field's quantity.
double read_number(const FieldStore& store, Field field);

} // namespace halvern::calc
