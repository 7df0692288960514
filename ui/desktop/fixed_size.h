// Keeps a fixed-size window at its size and in the normal state, whatever the window manager,
// the compositor or a title bar asks for.
//
// Needed with Qt 6.4, whose Wayland plug-in draws a title bar with maximise and minimise
// buttons that no window flag removes, and whose window managers (xfwm4, KWin) offer full
// screen and maximise for a window of one size all the same. The title bar's minimise has a
// handler of its own, minimise_on_wayland(), since what it should do depends on the compositor.
#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>

namespace halvern::ui {

class FixedSizeKeeper final : public QObject {
    Q_OBJECT

public:
    // What Qt's title-bar minimise does on Wayland, where no request brings a window back.
    enum class Minimise {
        as_the_compositor_allows, // minimised where the compositor gives it back, else shown anew
        back_at_once,             // shown anew at once: a box that blocks its window
    };

    // Fixes the window at size; owned by the window. It may be shown already.
    FixedSizeKeeper(QWidget* window, QSize size,
                    Minimise minimise = Minimise::as_the_compositor_allows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase {
        kept,         // normal, at the form's size
        room_made,    // a stretched state asked for on Wayland, the size limits lifted
        stretched,    // in a stretched state, handed back once a frame has shown it
        handing_back, // handed back, until the compositor has put the window back to normal
    };

    void watch_window_handle();
    void on_state_requested(Qt::WindowState requested);
    void minimise_on_wayland();
    void hand_back_stretched_state();
    void back_to_normal();

    QWidget* window_;
    QSize size_;
    Minimise minimise_;
    Phase phase_ = Phase::kept;
    bool watching_ = false;
};

} // namespace halvern::ui
