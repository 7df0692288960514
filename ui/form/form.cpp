/*
 * Describes the form as read-only tables of panels, fields, labels, buttons, one picture box and
 * font families, with places in twips. Fields point to their labels by name, and fields and
 * buttons share one numbering of tab indices. Three static_asserts check these links during
 * compilation, so a row that breaks one stops the build. The functions at the end give access to
 * the tables without copying them, and nothing here changes at run time.
 */
#include "ui/form/form.h"

#include <algorithm>
#include <array>

namespace halvern::ui::form {
namespace {

using calc::Field;
constexpr auto right = Qt::AlignRight | Qt::AlignTop;
constexpr auto left = Qt::AlignLeft | Qt::AlignTop;
constexpr auto centre = Qt::AlignHCenter | Qt::AlignTop;
constexpr auto plain = LabelStyle::plain;
constexpr auto heading = LabelStyle::heading;
constexpr auto large = LabelStyle::large_heading;
// A row's panel also fixes where its box is measured from: Label5, at left 240 in F2, which itself
// starts at 3000, lies 3240 twips or 216 pixels from the window's left edge.
constexpr auto F1 = Panel::Frame1;
constexpr auto F2 = Panel::Frame2;

// clang-format off
constexpr PanelSpec panel_table[] = {
    //   name      caption               Left   Top  Width  Height
    {F1, "Frame1", "Halvern Parameters", { 240,  240, 2412, 1932 }},
    {F2, "Frame2", "Circuit Elements",   {3000,  240, 6975, 4575 }},
};

// With pixels(), z0's box {720, 444, 972, 288} becomes 48, 30, 65 and 19 pixels, and the height of
// 285 in other rows also gives 19. fields_fit() sets 4 of those aside for the border, which leaves
// 15 for a line of the regular font.
constexpr FieldSpec field_table[] = {
    // field              label      Left   Top Width Height TabIndex accessible name
    {Field::z0,       F1, "Label1",  { 720,  444, 972, 288},  1, "Z0, ohms"},
    {Field::f0,       F1, "Label2",  { 720, 1044, 972, 288},  2, "F0, GHz"},
    {Field::Ls,       F2, "Label5",  { 840,  444, 972, 288},  4, "Ls, nH"},
    {Field::Cp,       F2, "Label6",  { 840, 1044, 972, 288},  5, "Cp, pF"},
    {Field::Cp_trap,  F2, "Label9",  {3120, 1080, 975, 285}, 14, "Trap capacitor of Cp, pF"},
    {Field::Lp_trap,  F2, "Label11", {5280, 1080, 975, 285}, 17, "Trap inductor of Cp, nH"},
    {Field::Lpi,      F2, "Label13", { 840, 2160, 975, 285}, 20, "Lpi, nH"},
    {Field::Cpi,      F2, "Label14", { 840, 2760, 975, 285}, 21, "Cpi, pF"},
    {Field::Lt,       F2, "Label15", { 840, 3360, 975, 285}, 22, "Lt, nH"},
    {Field::Ct,       F2, "Label16", { 840, 3960, 975, 285}, 23, "Ct, pF"},
    {Field::Cpi_trap, F2, "Label21", {3120, 2760, 975, 285}, 24, "Trap capacitor of Cpi, pF"},
    {Field::Lpi_trap, F2, "Label23", {5280, 2760, 975, 285}, 25, "Trap inductor of Cpi, nH"},
    {Field::Ct_trap,  F2, "Label25", {3120, 3960, 975, 285}, 26, "Trap capacitor of Ct, pF"},
    {Field::Lt_trap,  F2, "Label27", {5280, 3960, 975, 285}, 27, "Trap inductor of Ct, nH"},
};

// Row order matters: labels_fit() takes a later label to lie over an earlier one in the same
// panel. Label8 spans twips 1920 to 2295 and Label9 starts at 2160, so Label9's ground covers
// Label8's box from pixel 144 on, and the ink of "pF" has to end by pixel 143.
constexpr LabelSpec label_table[] = {
    // name        caption                    Left   Top  Width Height   alignment style
    {"Label1",  F1, "Z0 =",                   { 120,  480,  492, 252}, right,  plain},
    {"Label2",  F1, "F0 =",                   { 120, 1080,  492, 252}, right,  plain},
    {"Label3",  F1, "ohms",                   {1800,  480,  492, 252}, left,   plain},
    {"Label4",  F1, "GHz",                    {1800, 1080,  492, 252}, left,   plain},
    {"Label5",  F2, "Ls =",                   { 240,  480,  492, 252}, right,  plain},
    {"Label6",  F2, "Cp =",                   { 240, 1080,  492, 252}, right,  plain},
    {"Label7",  F2, "nH",                     {1920,  480,  375, 255}, left,   plain},
    {"Label8",  F2, "pF",                     {1920, 1080,  375, 255}, left,   plain},
    {"Label9",  F2, "Ctrap =",                {2160, 1080,  855, 255}, right,  plain},
    {"Label10", F2, "pF",                     {4200, 1080,  375, 255}, left,   plain},
    // Without the blank the other two "Ltrap =" have: the form's own caption, kept as it was.
    {"Label11", F2, "Ltrap=",                 {4560, 1080,  615, 255}, right,  plain},
    {"Label12", F2, "nH",                     {6360, 1080,  375, 255}, left,   plain},
    {"Label13", F2, "Lpi =",                  { 120, 2160,  615, 255}, right,  plain},
    {"Label14", F2, "Cpi =",                  { 120, 2760,  615, 255}, right,  plain},
    {"Label15", F2, "Lt =",                   { 120, 3360,  615, 255}, right,  plain},
    {"Label16", F2, "Ct =",                   { 120, 3960,  615, 255}, right,  plain},
    {"Label17", F2, "nH",                     {1920, 2160,  375, 255}, left,   plain},
    {"Label18", F2, "pF",                     {1920, 2760,  375, 255}, left,   plain},
    {"Label19", F2, "nH",                     {1920, 3360,  375, 255}, left,   plain},
    {"Label20", F2, "pF",                     {1920, 3960,  375, 255}, left,   plain},
    {"Label21", F2, "Ctrap =",                {2280, 2760,  735, 255}, right,  plain},
    {"Label22", F2, "pF",                     {4200, 2760,  375, 255}, left,   plain},
    {"Label23", F2, "Ltrap =",                {4440, 2760,  735, 255}, right,  plain},
    {"Label24", F2, "nH",                     {6360, 2760,  375, 255}, left,   plain},
    {"Label25", F2, "Ctrap =",                {2280, 3960,  735, 255}, right,  plain},
    {"Label26", F2, "pF",                     {4200, 3960,  375, 255}, left,   plain},
    {"Label27", F2, "Ltrap =",                {4440, 3960,  735, 255}, right,  plain},
    {"Label28", F2, "nH",                     {6360, 3960,  375, 255}, left,   plain},
    {"Label29", F2, "3rd ORDER PI NETWORK",   {2640,  360, 3735, 255}, centre, large},
    {"Label30", F2, "2nd Harmonic Trap",      {3480,  720, 2295, 255}, centre, heading},
    {"Label31", F2, "6th ORDER PI-T NETWORK", {2760, 2040, 3735, 255}, centre, large},
    {"Label32", F2, "2nd Harmonic Trap",      {3480, 2400, 2295, 255}, centre, heading},
    {"Label33", F2, "2nd Harmonic Trap",      {3480, 3600, 2295, 255}, centre, heading},
};

// Each box is 81 by 17 pixels, so with button_margin at 8 a caption may be at most 73 pixels wide
// before fit_captions() tries a smaller bold font.
constexpr ButtonSpec button_table[] = {
    // name         caption       Left   Top  Width Height  TabIndex  runs
    {"Command1", F1, "Calculate", { 600, 1560, 1212, 252}, 6, Calculation::parameters,
     "Calculates F0 and Z0 from Ls and Cp"},
    {"Command2", F2, "Calculate", { 720, 1560, 1212, 252}, 7, Calculation::circuit_elements,
     "Calculates the circuit elements from Z0 and F0"},
};

//                                name      Left   Top  Width Height
constexpr PictureSpec picture_spec{"Image1", {240, 2400, 2625, 2370}};
// clang-format on

// Windows has MS Sans Serif only as a bitmap face, and Microsoft Sans Serif as its outline twin.
constexpr std::string_view family_table[] = {"MS Sans Serif",   "Microsoft Sans Serif",
                                             "Liberation Sans", "Arial",
                                             "Helvetica",       "DejaVu Sans"};

// The tables refer to each other by name and by tab index; a slip would otherwise show only
// when the window is built.
constexpr bool has_label(std::string_view name, Panel panel) {
    // Name and panel must both match: has_label("Label5", F1) is false, because Label5 stands in
    // F2.
    return std::ranges::any_of(label_table, [&](const LabelSpec& label) {
        return label.name == name && label.panel == panel;
    });
}
// Checked from fields to labels only, since a unit label such as Label3, "ohms", has no field that
// names it.
static_assert(std::ranges::all_of(field_table,
                                  [](const FieldSpec& f) {
                                      return has_label(f.label_before, f.panel);
                                  }),
              "every field's label is in the label table, in the field's panel");

// Compares each pair of rows once: j starts after i, so no row meets itself. Unique names let a
// field's label_before mean one label only.
constexpr bool label_names_are_unique() {
    for (std::size_t i = 0; i < std::size(label_table); ++i)
        for (std::size_t j = i + 1; j < std::size(label_table); ++j)
            if (label_table[i].name == label_table[j].name)
                return false;
    return true;
}
static_assert(label_names_are_unique(), "no two labels share a name");

constexpr bool tab_indices_are_unique() {
    std::array<int, std::size(field_table) + std::size(button_table)> indices{};
    // The fields fill the first 14 places, and .out is the place after them, where the two buttons
    // go on.
    auto next = std::ranges::transform(field_table, indices.begin(), &FieldSpec::tab_index).out;
    std::ranges::transform(button_table, next, &ButtonSpec::tab_index);
    // adjacent_find sees only neighbours, so equal indices must first be brought together. The
    // sorted run is 1, 2, 4 to 7, 14, 17 and 20 to 27; gaps pass, repeats do not.
    std::ranges::sort(indices);
    return std::ranges::adjacent_find(indices) == indices.end();
}
static_assert(tab_indices_are_unique(), "no two fields or buttons share a tab index");

} // namespace

// The span points into an array with static storage, so it stays valid for the whole run.
std::span<const PanelSpec> panels() {
    return panel_table;
}
std::span<const FieldSpec> fields() {
    return field_table;
}
std::span<const LabelSpec> labels() {
    return label_table;
}
std::span<const ButtonSpec> buttons() {
    return button_table;
}
const PictureSpec& picture() {
    return picture_spec;
}
// The names are views of string literals and last as long as the program does.
std::span<const std::string_view> font_families() {
    return family_table;
}

} // namespace halvern::ui::form
