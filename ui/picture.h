// A vector picture shown at its natural size. At 1x and 2x it is the build's rendering of the
// drawing, so that no SVG renderer is loaded to start the program; at other device pixel
// ratios it is rendered when first shown. Either way once for the whole program.
#pragma once

#include <QWidget>

namespace halvern::ui {

class Picture final : public QWidget {
public:
    Picture(QString resource, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
};

} // namespace halvern::ui
