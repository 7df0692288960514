#include "fixed_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace halvern::ui {
namespace {

constexpr Qt::WindowStates stretched_states = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

// The form is drawn for one size, but window managers offer full screen and maximise all the
// same (xfwm4, KWin, and Qt's own title bar on Wayland): such a state is handed straight back.
//
// On Wayland two rules of the compositor shape how. It ends the connection of a client that
// shows the maximised state (alone or with full screen) at any other size than the one it was
// given, and Qt 6.4's title bar asks for that state whatever the window's fixed size: so the
// size is set free from the moment such a state is asked for until the compositor has put the
// window back to normal (the next resize). And it ignores a request to leave a state that no
// frame has shown yet: so the state is handed back only after the next frame has gone out
// (the next paint). A compositor that maximises the window of its own accord, unasked by the
// program, still finds it at its fixed size.
FixedSizeKeeper::FixedSizeKeeper(QWidget* window, QSize size)
    : QObject(window), window_(window), size_(size) {
    window_->setFixedSize(size_);
    window_->installEventFilter(this);
}

bool FixedSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* handle = window_->windowHandle(); handle && !watching_states_) {
            watching_states_ = true;
            connect(handle, &QWindow::windowStateChanged, this, &FixedSizeKeeper::make_room_for);
        }
        break;
    case QEvent::WindowStateChange:
        if (window_->windowState() & stretched_states) {
            hand_back_after_paint_ = true;
            window_->update();
        }
        break;
    case QEvent::Paint:
        // Queued, so that it runs once this frame has been painted and sent.
        if (hand_back_after_paint_) {
            hand_back_after_paint_ = false;
            QTimer::singleShot(0, this, &FixedSizeKeeper::hand_back_stretched_state);
        }
        break;
    case QEvent::Resize:
        // The compositor's answer: back in the normal state, at whatever size it chose.
        if (handed_back_ && !(window_->windowState() & stretched_states)) {
            handed_back_ = size_released_ = false;
            window_->setFixedSize(size_);
        }
        break;
    default:
        break;
    }
    return false;
}

void FixedSizeKeeper::make_room_for(Qt::WindowState requested) {
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    if ((requested & stretched_states) && !size_released_) {
        size_released_ = true;
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // The title bar's minimise too: Wayland has no request that brings a minimised window
    // back, and a compositor without a task bar offers the user none. It is shown anew.
    if (requested == Qt::WindowMinimized)
        QTimer::singleShot(0, this, [this] {
            window_->hide();
            window_->show();
        });
}

void FixedSizeKeeper::hand_back_stretched_state() {
    if (window_->windowState() & stretched_states) {
        handed_back_ = size_released_;
        window_->setWindowState(window_->windowState() & ~stretched_states);
    }
}

} // namespace halvern::ui
