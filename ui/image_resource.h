// The program's own images, stored as the pixels lie in memory: a 16-byte header (a tag, width,
// height and Qt's pixel format, each a 32-bit number in the machine's order) and then the rows.
// Showing one is a copy; nothing is decoded and no image-format plug-in is looked for.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace halvern::ui {

// The image in that form (for the build's tool).
QByteArray image_resource_bytes(const QImage& image);

// The image stored at path (":/halvern/halvern-32.image"); a null image when it is missing or
// not in that form.
QImage read_image(const QString& path);

} // namespace halvern::ui
