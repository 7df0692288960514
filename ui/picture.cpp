/*
 * Paints a drawing over its widget at the screen's device pixel ratio. Each paint asks for a
 * pixmap by drawing, logical size and ratio, and one found in Qt's application-wide pixmap cache
 * is used as it is. Otherwise an image made beforehand is tried first, and the drawing is rendered
 * only where none fits. Either result goes into the cache, so the next paint with the same key
 * costs a lookup.
 */
#include "picture.h"

#include "image_resource.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace halvern::ui {
namespace {

// The drawing as the build rendered it at a whole device pixel ratio ("circuit@2x.image" beside
// "circuit.svg"), where it did.
QPixmap prerendered(const QString& drawing, QSize size, qreal ratio) {
    const int whole = qRound(ratio);
    // A ratio of 2.0 passes as 2; 1.5 rounds to 2, differs from it and gets a null pixmap, which
    // sends picture_at() to rendered_now().
    if (whole != ratio || whole < 1)
        return {};
    QString name = drawing;
    name.replace(QStringLiteral(".svg"), QStringLiteral("@%1x.image").arg(whole));
    QPixmap pixmap = QPixmap::fromImage(read_image(name));
    // Compared in device pixels: 300 by 200 at ratio 2 needs an image of 600 by 400.
    if (pixmap.size() != size * whole)
        return {};
    pixmap.setDevicePixelRatio(whole);
    return pixmap;
}

// Any other ratio: the drawing rendered now, through Qt's SVG image plug-in.
QPixmap rendered_now(const QString& drawing, QSize size, qreal ratio) {
    QImageReader reader(drawing, "svg");
    reader.setScaledSize(size * ratio);
    const QImage image = reader.read();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter(&pixmap).drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image);
    return pixmap;
}

QPixmap picture_at(const QString& drawing, QSize size, qreal ratio) {
    const QString key = QStringLiteral("halvern:%1@%2x%3:%4")
                            .arg(drawing)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = prerendered(drawing, size, ratio);
    if (pixmap.isNull())
        pixmap = rendered_now(drawing, size, ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

Picture::Picture(QString resource, QWidget* parent)
    : QWidget(parent), resource_(std::move(resource)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, picture_at(resource_, size(), devicePixelRatioF()));
}

} // namespace halvern::ui
