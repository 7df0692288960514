// The picture of both networks, painted from its vector drawing (circuit_drawing.h) at the
// screen's own scale, so that it is crisp at every device pixel ratio and nothing is decoded
// or rendered by an image plug-in to show it.
#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace halvern::ui {

// The drawing in logical pixels from (0, 0), on its own opaque ground.
void paint_circuit(QPainter& painter);

class Picture final : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The drawing at the last device pixel ratio shown. Painted into a pixmap of its own from
    // (0, 0): the rasteriser's rounding at the coil's cusps shifts with an offset, so the
    // pixels stay the same wherever the window lies in its backing store.
    QPixmap painted_;
};

} // namespace halvern::ui
