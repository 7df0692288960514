// The form's own kinds of label and button.
#pragma once

#include <QLabel>
#include <QPushButton>

namespace halvern::ui::form {

// A label on an opaque ground of the dialog face colour. It fills its own box instead of
// asking Qt to (autoFillBackground): Qt would then treat every label as an opaque region
// to cut out of its panel's paint, which costs more than the fill.
class Label final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button that Enter and the keypad's Enter press as Space does, as on Windows, KDE and
// GNOME. QPushButton takes Enter only as a default button, and the form has none: Enter in a
// field still presses nothing.
class Button final : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace halvern::ui::form
