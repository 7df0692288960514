// The window's form: every control with its design-time properties, positions in twips as the
// form was drawn (15 twips to a pixel at 96 dpi). The window is built from these tables alone.
//
// ui/form/ holds the form as drawn:
//   form.h           the tables: panels, fields (their texts are in calc/fields.h), labels,
//                    buttons and the picture's box, with their places, colours and sizes;
//                    free of Qt, so that the web page is laid out from them too
//   form_qt.h        the tables in Qt's terms: rectangles, strings, alignments, colours
//   form_fonts.h     the form's faces, looked up once, and the application's font
//   caption_fit.h    where each caption is placed, and at what size, in the face this machine
//                    has: smaller in faces wider than the form's
//   form_controls.h  the form's label and button (opaque ground, Enter presses a button)
//   style.h          the classic style and its light palette
//
// The object names (the window Halverns, panels such as Frame1, buttons such as Command2,
// labels such as Label29, fields such as z0_txt) are the form's own fixed names, kept as it
// was drawn: do not rename them, tests and tools find the controls by them.
#pragma once

#include "calc/calculations.h"
#include "calc/fields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace halvern::ui::form {

struct Twips {
    int left, top, width, height;
};

// Pixels from twips, to the nearest pixel.
constexpr int pixels(int twips) {
    return (twips + 7) / 15;
}

struct PixelBox {
    int left, top, width, height;
};

constexpr PixelBox pixel_box(const Twips& box) {
    return {pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height)};
}

inline constexpr int client_width = 10230;
inline constexpr int client_height = 5055;
inline constexpr std::string_view window_name = "Halverns";
inline constexpr std::string_view caption = "Halvern";

enum class Panel { window, Frame1, Frame2 };

struct PanelSpec {
    Panel panel;
    std::string_view name;
    std::string_view caption;
    Twips box;
};

struct FieldSpec {
    calc::Field field;
    Panel panel;
    std::string_view label_before; // names it
    Twips box;
    int tab_index;
    std::string_view accessible_name;
};

enum class LabelStyle {
    plain,         // bold 8.25 pt, standard text colour
    heading,       // bold 8.25 pt, heading colour
    large_heading, // bold 9.75 pt, heading colour
};

// Of the text in its box; every caption sits at the box's top.
enum class Alignment { left, right, centre };

struct LabelSpec {
    std::string_view name;
    Panel panel;
    std::string_view caption;
    Twips box;
    Alignment alignment;
    LabelStyle style;
};

using calc::Calculation;

struct ButtonSpec {
    std::string_view name;
    Panel panel;
    std::string_view caption;
    Twips box;
    int tab_index;
    Calculation runs;
    std::string_view accessible_description;
};

struct PictureSpec {
    std::string_view name;
    Twips box;
};

namespace tables {
using Field = calc::Field;
inline constexpr auto right = Alignment::right;
inline constexpr auto left = Alignment::left;
inline constexpr auto centre = Alignment::centre;
inline constexpr auto plain = LabelStyle::plain;
inline constexpr auto heading = LabelStyle::heading;
inline constexpr auto large = LabelStyle::large_heading;
inline constexpr auto F1 = Panel::Frame1;
inline constexpr auto F2 = Panel::Frame2;

// clang-format off
inline constexpr PanelSpec panel_table[] = {
    //   name      caption               Left   Top  Width  Height
    {F1, "Frame1", "Halvern Parameters", { 240,  240, 2412, 1932 }},
    {F2, "Frame2", "Circuit Elements",   {3000,  240, 6975, 4575 }},
};

inline constexpr FieldSpec field_table[] = {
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

inline constexpr LabelSpec label_table[] = {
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

inline constexpr ButtonSpec button_table[] = {
    // name         caption       Left   Top  Width Height  TabIndex  runs
    {"Command1", F1, "Calculate", { 600, 1560, 1212, 252}, 6, Calculation::parameters,
     "Calculates F0 and Z0 from Ls and Cp"},
    {"Command2", F2, "Calculate", { 720, 1560, 1212, 252}, 7, Calculation::circuit_elements,
     "Calculates the circuit elements from Z0 and F0"},
};

//                                name      Left   Top  Width Height
inline constexpr PictureSpec picture_spec{"Image1", {240, 2400, 2625, 2370}};
// clang-format on

// Windows has MS Sans Serif only as a bitmap face, and Microsoft Sans Serif as its outline twin.
inline constexpr std::string_view family_table[] = {"MS Sans Serif",   "Microsoft Sans Serif",
                                                    "Liberation Sans", "Arial",
                                                    "Helvetica",       "DejaVu Sans"};

// The tables refer to each other by name and by tab index; a slip would otherwise show only
// when the window is built.
constexpr bool has_label(std::string_view name, Panel panel) {
    return std::ranges::any_of(label_table, [&](const LabelSpec& label) {
        return label.name == name && label.panel == panel;
    });
}
static_assert(std::ranges::all_of(field_table,
                                  [](const FieldSpec& f) {
                                      return has_label(f.label_before, f.panel);
                                  }),
              "every field's label is in the label table, in the field's panel");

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
    auto next = std::ranges::transform(field_table, indices.begin(), &FieldSpec::tab_index).out;
    std::ranges::transform(button_table, next, &ButtonSpec::tab_index);
    std::ranges::sort(indices);
    return std::ranges::adjacent_find(indices) == indices.end();
}
static_assert(tab_indices_are_unique(), "no two fields or buttons share a tab index");

} // namespace tables

constexpr std::span<const PanelSpec> panels() {
    return tables::panel_table;
}
constexpr std::span<const FieldSpec> fields() {
    return tables::field_table;
}
constexpr std::span<const LabelSpec> labels() {
    return tables::label_table;
}
constexpr std::span<const ButtonSpec> buttons() {
    return tables::button_table;
}
constexpr const PictureSpec& picture() {
    return tables::picture_spec;
}

struct Rgb {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Colours, on the classic dialog face (212, 208, 200): panel captions dark blue (7.8 : 1); the
// headings in the hue of the classic Windows desktop colour (0, 128, 128, only 3.1 : 1 there),
// darkened to the lightest teal that reaches 4.5 : 1 (4.54 : 1).
inline constexpr Rgb panel_caption_rgb{0, 0, 192};
inline constexpr Rgb heading_rgb{0, 100, 100};

// The classic style's light palette as the window takes it from Qt's Windows style (style.h),
// for front ends without Qt; a window test holds the two equal.
struct ClassicPalette {
    Rgb face;  // the dialog face: window, panels, labels, buttons
    Rgb text;  // captions and typed text
    Rgb base;  // a field's ground
    Rgb light; // the bevels' lit edges, outermost first
    Rgb midlight;
    Rgb dark; // the bevels' shaded edges, innermost first
    Rgb shadow;
    Rgb highlight; // selected text
    Rgb highlighted_text;
};
inline constexpr ClassicPalette classic_colours{{212, 208, 200}, {0, 0, 0},       {255, 255, 255},
                                                {255, 255, 255}, {233, 231, 227}, {106, 104, 100},
                                                {0, 0, 0},       {0, 0, 128},     {255, 255, 255}};

// Fonts: 8.25 and 9.75 pt are 11 and 13 px at 96 dpi; pixel sizes keep text and twip-placed
// boxes in step at any dpi.
inline constexpr int font_pixels = 11;
inline constexpr int large_heading_font_pixels = 13;
// The face drawn with, where it exists; then faces of similar metrics.
constexpr std::span<const std::string_view> font_families() {
    return tables::family_table;
}

} // namespace halvern::ui::form
