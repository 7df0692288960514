// Reading the program's own PNG resources.
#pragma once

#include <QPixmap>
#include <QString>

namespace halvern::ui {

// Read as PNG by name: left to guess, Qt would load every image-format plugin to ask each one
// whether it reads PNG files. A null pixmap when the file is missing or unreadable.
QPixmap read_png(const QString& path);

} // namespace halvern::ui
