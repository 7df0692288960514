#include "picture.h"

#include <QPainter>

namespace halvern::ui {

Picture::Picture(const QString& resource, QWidget* parent) : QWidget(parent), renderer_(resource) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (rendered_.isNull() || rendered_.devicePixelRatio() != ratio) {
        rendered_ = QPixmap(size() * ratio);
        rendered_.setDevicePixelRatio(ratio);
        rendered_.fill(Qt::transparent);
        QPainter painter(&rendered_);
        renderer_.render(&painter, QRectF(QPointF(0, 0), QSizeF(size())));
    }
    QPainter(this).drawPixmap(0, 0, rendered_);
}

} // namespace halvern::ui
