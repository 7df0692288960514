// Keeps a fixed-size window at its size and in the normal state, whatever the window manager,
// the compositor or a title bar asks for.
#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>

namespace halvern::ui {

class FixedSizeKeeper final : public QObject {
public:
    // Fixes the window at size; owned by the window.
    FixedSizeKeeper(QWidget* window, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void make_room_for(Qt::WindowState requested);
    void hand_back_stretched_state();

    QWidget* window_;
    QSize size_;
    bool watching_states_ = false;
    bool size_released_ = false;
    bool hand_back_after_paint_ = false;
    bool handed_back_ = false;
};

} // namespace halvern::ui
