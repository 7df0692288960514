#include "ui/desktop/fixed_size.h"

#include "ui/desktop/wayland_globals.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <string_view>

namespace halvern::ui {
namespace {

constexpr Qt::WindowStates stretched_states = Qt::WindowMaximized | Qt::WindowFullScreen;

bool on_wayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

enum class Compositor { mutter, kwin, other };

// mutter (and GNOME Shell) offers gtk_shell1, KWin org_kde_plasma_shell.
Compositor identify_compositor() {
    const auto globals = wayland_globals();
    const auto offers = [&](std::string_view name) {
        return std::find(globals.begin(), globals.end(), name) != globals.end();
    };
    if (offers("gtk_shell1"))
        return Compositor::mutter;
    if (offers("org_kde_plasma_shell"))
        return Compositor::kwin;
    return Compositor::other;
}

Compositor wayland_compositor() {
    static const Compositor compositor = identify_compositor();
    return compositor;
}

// Weston ends the connection of a client that shows the maximised state (alone or with full
// screen) at any other size than the one it gave, and it gives the maximised size whatever the
// window's size limits; compositors we do not know are taken to do the same. mutter and KWin
// take a frame at the window's own size in any state: under them the limits stay, and the
// window is never drawn stretched.
bool stretches_whatever_the_limits(Compositor compositor) {
    return compositor == Compositor::other;
}

// GNOME's dash and Alt+Tab, and KWin's task switcher, bring a minimised window back; Weston's
// desktop offers nothing that would.
bool gives_minimised_windows_back(Compositor compositor) {
    return compositor != Compositor::other;
}

} // namespace

// The form is drawn for one size, so a stretched state is handed straight back. Its phases:
//
//   kept         -> room_made     a stretched state asked for on Wayland, under a compositor
//   handing_back                  that stretches whatever the limits: they are lifted, since
//                                 it would end the connection of a window left at its size
//   any          -> stretched     the window is in a stretched state: a frame is drawn, since
//                                 a compositor ignores a request to leave a state that no frame
//                                 has shown yet
//   stretched    -> handing_back  that frame has been drawn: the state is handed back
//   handing_back -> kept          the compositor has put the window back to normal, whether or
//                                 not its size changed (KWin keeps it): the limits come back,
//                                 and a frame is committed, which is what ends the state for KWin
//
// A compositor that maximises the window of its own accord, unasked by the program, still
// finds it at its fixed size. With Qt's title bar, Qt 6.4 declares that size without the bar
// and borders (682 x 337 for a 688 x 370 window); compositors take equal limits for one size
// all the same, and no public Qt interface sets them otherwise.
FixedSizeKeeper::FixedSizeKeeper(QWidget* window, QSize size, Minimise minimise)
    : QObject(window), window_(window), size_(size), minimise_(minimise) {
    window_->setFixedSize(size_);
    window_->installEventFilter(this);
    if (window_->isVisible())
        watch_window_handle();
}

void FixedSizeKeeper::watch_window_handle() {
    QWindow* handle = window_->windowHandle();
    if (!handle || watching_)
        return;
    watching_ = true;
    handle->installEventFilter(this);
    connect(handle, &QWindow::windowStateChanged, this, &FixedSizeKeeper::on_state_requested);
}

bool FixedSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    QWindow* handle = window_->windowHandle();
    if (watched == handle) {
        // The window system's word on the state, as opposed to a request from here.
        if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
            !(handle->windowStates() & stretched_states) && phase_ == Phase::handing_back)
            back_to_normal();
        return false;
    }
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        watch_window_handle();
        break;
    case QEvent::WindowStateChange:
        if (window_->windowState() & stretched_states) {
            phase_ = Phase::stretched;
            window_->update();
        }
        break;
    case QEvent::Paint:
        // Queued, so that it runs once this frame has been painted and sent.
        if (phase_ == Phase::stretched) {
            phase_ = Phase::handing_back;
            QTimer::singleShot(0, this, &FixedSizeKeeper::hand_back_stretched_state);
        }
        break;
    default:
        break;
    }
    return false;
}

void FixedSizeKeeper::on_state_requested(Qt::WindowState requested) {
    if (!on_wayland())
        return;
    if (requested == Qt::WindowMinimized)
        minimise_on_wayland();
    else if ((requested & stretched_states) &&
             (phase_ == Phase::kept || phase_ == Phase::handing_back) &&
             stretches_whatever_the_limits(wayland_compositor())) {
        phase_ = Phase::room_made;
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Qt's title bar's minimise. Wayland has no request that brings a minimised window back, so
// where the compositor offers the user no way back either, the window is shown anew, in the
// normal state: Qt would ask for the minimised state again on the new surface.
void FixedSizeKeeper::minimise_on_wayland() {
    if (minimise_ == Minimise::as_the_compositor_allows &&
        gives_minimised_windows_back(wayland_compositor()))
        return;
    QTimer::singleShot(0, this, [this] {
        window_->hide();
        // Qt's title bar sets the state on the QWindow, which the widget may not know yet.
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        if (QWindow* handle = window_->windowHandle())
            handle->setWindowStates(handle->windowStates() & ~Qt::WindowMinimized);
        window_->show();
    });
}

void FixedSizeKeeper::hand_back_stretched_state() {
    if (window_->windowState() & stretched_states)
        window_->setWindowState(window_->windowState() & ~stretched_states);
    else
        back_to_normal();
}

void FixedSizeKeeper::back_to_normal() {
    phase_ = Phase::kept;
    window_->setFixedSize(size_);
    window_->update();
}

} // namespace halvern::ui
