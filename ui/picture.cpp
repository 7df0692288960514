#include "picture.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace halvern::ui {
namespace {

QPixmap rendered(const QString& resource, QSize size, qreal ratio) {
    const QString key = QStringLiteral("halvern:%1@%2x%3:%4")
                            .arg(resource)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // The drawing has its own opaque ground, so the pixmap needs no alpha: painting it is a copy.
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QSvgRenderer(resource).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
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
    QPainter(this).drawPixmap(0, 0, rendered(resource_, size(), devicePixelRatioF()));
}

} // namespace halvern::ui
