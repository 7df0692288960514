/*
 * Decodes a PNG file into a pixmap, with Qt's format detection switched off.
 */
#include "png_resource.h"

#include <QImageReader>

namespace halvern::ui {

QPixmap read_png(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace halvern::ui
