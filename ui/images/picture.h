// The picture of both networks, painted from its vector drawing (circuit_drawing.h) at the
// screen's own scale, so that it is crisp at every device pixel ratio and nothing is decoded
// or rendered by an image plug-in to show it.
//
// ui/images/ holds the program's pictures, each painted from data compiled in:
//   picture.h, circuit_drawing.h      the networks' schematic; the data is written by
//                                     scripts/make-circuit.py
//   program_icon.h, icon_drawings.h   the window's icon at its sizes; the data is written by
//                                     scripts/make-icon.py, with the hicolor PNGs and the .ico
#pragma once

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
};

} // namespace halvern::ui
