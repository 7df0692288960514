// The window's form: every control with its design-time properties, positions in twips as the
// form was drawn (15 twips to a pixel at 96 dpi). The window is built from these tables alone.
//
// ui/form/ holds the form as drawn:
//   form.h           the tables: panels, fields (their texts are in calc/fields.h), labels,
//                    buttons and the picture's box, with their places, colours and sizes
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

#include <QColor>
#include <QRect>
#include <QString>
#include <Qt>

#include <array>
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

inline QRect pixel_rect(const Twips& box) {
    return {pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height)};
}

// The form's texts are UTF-8.
inline QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

struct LabelSpec {
    std::string_view name;
    Panel panel;
    std::string_view caption;
    Twips box;
    Qt::Alignment alignment;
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

std::span<const PanelSpec> panels();
std::span<const FieldSpec> fields();
std::span<const LabelSpec> labels();
std::span<const ButtonSpec> buttons();
const PictureSpec& picture();

// Colours, on the classic dialog face (212, 208, 200): panel captions dark blue (7.8 : 1); the
// headings in the hue of the classic Windows desktop colour (0, 128, 128, only 3.1 : 1 there),
// darkened to the lightest teal that reaches 4.5 : 1 (4.54 : 1).
inline constexpr QColor panel_caption_colour{0, 0, 192};
inline constexpr QColor heading_colour{0, 100, 100};

// Fonts: 8.25 and 9.75 pt are 11 and 13 px at 96 dpi; pixel sizes keep text and twip-placed
// boxes in step at any dpi.
inline constexpr int font_pixels = 11;
inline constexpr int large_heading_font_pixels = 13;
// The face drawn with, where it exists; then faces of similar metrics.
std::span<const std::string_view> font_families();

} // namespace halvern::ui::form
