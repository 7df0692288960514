// Turns the program's pictures into images it can show without decoding anything:
//   prepare_image svg DRAWING.svg RATIO OUT   the drawing at its own size times RATIO, on white
//   prepare_image png ICON.png OUT            a PNG as it is
// OUT holds a small header and the pixels as they lie in memory (image_resource.h). Reading a
// PNG at start would make Qt look through every image-format plug-in first, and rendering the
// drawing would load an SVG renderer.
#include "image_resource.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstring>

namespace {

QImage drawing_at(const char* path, const char* ratio_text) {
    QSvgRenderer drawing(QString::fromLocal8Bit(path));
    bool ratio_read = false;
    const int ratio = QString::fromLocal8Bit(ratio_text).toInt(&ratio_read);
    if (!drawing.isValid() || !ratio_read || ratio < 1)
        return {};
    const QSize size = drawing.defaultSize();
    // The drawing has its own opaque ground: no alpha.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    QImage image;
    const char* out = nullptr;
    if (argc == 5 && std::strcmp(argv[1], "svg") == 0) {
        image = drawing_at(argv[2], argv[3]);
        out = argv[4];
    } else if (argc == 4 && std::strcmp(argv[1], "png") == 0) {
        image = QImage(QString::fromLocal8Bit(argv[2]), "PNG")
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out = argv[3];
    } else {
        std::fputs("usage: prepare_image svg DRAWING.svg RATIO OUT | png ICON.png OUT\n", stderr);
        return 2;
    }
    if (image.isNull()) {
        std::fprintf(stderr, "prepare_image: cannot read %s\n", argv[2]);
        return 1;
    }
    QFile file(QString::fromLocal8Bit(out));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(halvern::ui::image_resource_bytes(image)) < 0) {
        std::fprintf(stderr, "prepare_image: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
