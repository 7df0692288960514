// Renders a drawing at its own size times a device pixel ratio, on white, into a PNG:
// render_picture DRAWING.svg RATIO OUT.png. The build uses it so that the program shows its
// picture without loading an SVG renderer at the ratios it meets most.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: render_picture DRAWING.svg RATIO OUT.png\n", stderr);
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    bool ratio_read = false;
    const int ratio = QString::fromLocal8Bit(argv[2]).toInt(&ratio_read);
    if (!drawing.isValid() || !ratio_read || ratio < 1) {
        std::fprintf(stderr, "render_picture: cannot render %s at %s\n", argv[1], argv[2]);
        return 1;
    }
    const QSize size = drawing.defaultSize();
    // The drawing has its own opaque ground: no alpha, as the program's pixmap has none.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
