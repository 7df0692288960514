// The form's tables (form.h) in Qt's terms, for the window.
#pragma once

#include "ui/form/form.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <Qt>

namespace halvern::ui::form {

// The last two numbers are a size, not a corner: left 10 and width 5 cover pixels 10 to 14.
inline QRect pixel_rect(const Twips& box) {
    const PixelBox pixels = pixel_box(box);
    return {pixels.left, pixels.top, pixels.width, pixels.height};
}

// The form's texts are UTF-8.
inline QString qt_text(std::string_view text) {
    // A string_view need not end in a null, so the length goes with the pointer.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr Qt::Alignment qt_alignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::right:
        return Qt::AlignRight | Qt::AlignTop;
    case Alignment::centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    // Left shares the return after the switch, so a value outside the three cases gets it too.
    case Alignment::left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

constexpr QColor qt_colour(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

inline constexpr QColor panel_caption_colour = qt_colour(panel_caption_rgb);
inline constexpr QColor heading_colour = qt_colour(heading_rgb);

} // namespace halvern::ui::form
