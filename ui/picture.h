// A vector picture shown at its natural size. It is rendered once per device pixel ratio for
// the whole program, not on every paint nor for every window.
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
