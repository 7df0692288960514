/*
 * Fills a label's whole box before its text is drawn, and has a button's base class see an
 * unmodified Enter as Space, on the press and on the release alike.
 */
#include "ui/form/form_controls.h"

#include <QKeyEvent>
#include <QPainter>

namespace halvern::ui::form {
namespace {

// Space's handling gives the pressed look, the click on release and no repeats.
template <typename Handler>
void as_space_if_enter(QKeyEvent* event, Handler handle) {
    // The keypad's Enter carries this flag, so leaving it in would count as a held modifier and
    // the key would pass through unchanged.
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || others != Qt::NoModifier) {
        handle(event);
        return;
    }
    QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    handle(&space);
    // A key the base class ignored must be ignored on the real event too, or Qt would not offer it
    // to the parent.
    event->setAccepted(space.isAccepted());
}

} // namespace

void Label::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(rect(), palette().brush(QPalette::Window));
    QLabel::paintEvent(event);
}

void Button::keyPressEvent(QKeyEvent* event) {
    as_space_if_enter(event, [this](QKeyEvent* key) { QPushButton::keyPressEvent(key); });
}

void Button::keyReleaseEvent(QKeyEvent* event) {
    as_space_if_enter(event, [this](QKeyEvent* key) { QPushButton::keyReleaseEvent(key); });
}

} // namespace halvern::ui::form
