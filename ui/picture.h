// A vector picture shown at its natural size, rendered once per device pixel ratio.
#pragma once

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

namespace halvern::ui {

class Picture final : public QWidget {
public:
    Picture(const QString& resource, QWidget* parent);

    QSize sizeHint() const override { return renderer_.defaultSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer renderer_;
    QPixmap rendered_; // at the ratio it was last painted at
};

} // namespace halvern::ui
