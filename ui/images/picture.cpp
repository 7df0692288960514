#include "ui/images/picture.h"

#include "ui/images/circuit_drawing.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <span>

namespace halvern::ui {
namespace {

namespace drawing = circuit_drawing;

QColor colour(const std::uint8_t (&rgb)[3]) {
    return QColor(rgb[0], rgb[1], rgb[2]);
}

QPainterPath path_of(std::span<const drawing::PathStep> steps) {
    QPainterPath path;
    // Letters overlap nowhere, but a glyph's contours turn as TrueType's do: non-zero winding.
    path.setFillRule(Qt::WindingFill);
    for (const drawing::PathStep& s : steps) {
        switch (s.step) {
        case drawing::Step::move:
            path.moveTo(s.x1, s.y1);
            break;
        case drawing::Step::line:
            path.lineTo(s.x1, s.y1);
            break;
        case drawing::Step::quad:
            path.quadTo(s.x1, s.y1, s.x2, s.y2);
            break;
        case drawing::Step::cubic:
            path.cubicTo(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
            break;
        case drawing::Step::close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

// The drawing at a device pixel ratio, painted once for the whole program. Painted into a
// pixmap of its own from (0, 0): the rasteriser's rounding at the coil's cusps shifts with an
// offset, so the pixels stay the same wherever the window lies in its backing store.
QPixmap painted_at(qreal ratio) {
    const QString key = QStringLiteral("halvern:circuit@%1").arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap((QSizeF(circuit_drawing::width, circuit_drawing::height) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    {
        QPainter into(&pixmap);
        paint_circuit(into);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

void paint_circuit(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, drawing::width, drawing::height), colour(drawing::ground));
    // Miter joins limited at 4 widths, where the coil's loops meet in a cusp.
    QPen wire(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::SvgMiterJoin);
    wire.setMiterLimit(4);
    const QBrush letters(colour(drawing::label));
    const std::span all_steps(drawing::steps);
    for (const drawing::Shape& shape : drawing::shapes) {
        switch (shape.paint) {
        case drawing::Paint::wire:
            painter.strokePath(path_of(all_steps.subspan(shape.first, shape.count)), wire);
            break;
        case drawing::Paint::node: {
            const drawing::Dot& dot = drawing::dots.at(shape.first);
            painter.setPen(wire);
            painter.setBrush(Qt::black);
            painter.drawEllipse(QPointF(dot.x, dot.y), dot.radius, dot.radius);
            break;
        }
        case drawing::Paint::letters:
            painter.fillPath(path_of(all_steps.subspan(shape.first, shape.count)), letters);
            break;
        }
    }
    painter.restore();
}

Picture::Picture(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The ratio of what is painted on: the screen's, or an image's when the window is rendered.
    painter.drawPixmap(0, 0, painted_at(painter.paintEngine()->paintDevice()->devicePixelRatioF()));
}

} // namespace halvern::ui
