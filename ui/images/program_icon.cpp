/*
 * Builds the window's icon from the letter drawings: each listed size becomes an image, its
 * letters looked up in the colour table, and joins one QIcon as a pixmap.
 */
#include "ui/images/program_icon.h"

#include "ui/images/icon_drawings.h"

#include <QImage>
#include <QPixmap>

namespace halvern::ui {
namespace {

QRgb pixel_of(char letter) {
    for (const icon_drawings::Colour& colour : icon_drawings::colours)
        if (colour.letter == letter)
            return qRgb(colour.red, colour.green, colour.blue);
    return qRgba(0, 0, 0, 0); // outside the drawing
}

// Every pixel opaque or wholly transparent, so the premultiplied form is the plain one.
QImage image_of(const icon_drawings::Drawing& drawing) {
    QImage image(drawing.size, drawing.size, QImage::Format_ARGB32_Premultiplied);
    const int drawn = drawing.size / drawing.factor;
    for (int y = 0; y < drawing.size; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The division comes first: at size 40 and factor 2, rows 4 and 5 both give 2 * 20 = 40,
        // the start of the same drawn row. Multiplying first would start row 5 in mid-row, at 50.
        const std::string_view letters = drawing.rows.substr(
            static_cast<std::size_t>(y / drawing.factor * drawn), static_cast<std::size_t>(drawn));
        for (int x = 0; x < drawing.size; ++x)
            row[x] = pixel_of(letters[static_cast<std::size_t>(x / drawing.factor)]);
    }
    return image;
}

} // namespace

const QIcon& program_icon() {
    // Made on the first call, which must come after the application object exists, since a QPixmap
    // needs it.
    static const QIcon icon = [] {
        QIcon made;
        for (const icon_drawings::Drawing& drawing : icon_drawings::window_sizes)
            made.addPixmap(QPixmap::fromImage(image_of(drawing)));
        return made;
    }();
    return icon;
}

} // namespace halvern::ui
