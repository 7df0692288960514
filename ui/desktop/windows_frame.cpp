#include "ui/desktop/windows_frame.h"

#include <windows.h>

#include <cmath>

namespace halvern::ui {

std::optional<QMargins> windows_frame(QWidget& window) {
    // Qt's own frameMargins() is worked out from the style before Windows has framed the window,
    // and can miss the caption by a pixel or two; the made window's rectangles do not.
    const auto native = reinterpret_cast<HWND>(window.winId());
    RECT frame{};
    RECT client{};
    POINT origin{0, 0};
    if (!GetWindowRect(native, &frame) || !GetClientRect(native, &client) ||
        !ClientToScreen(native, &origin))
        return std::nullopt;
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](LONG device) {
        return static_cast<int>(std::lround(static_cast<qreal>(device) / ratio));
    };
    return QMargins(logical(origin.x - frame.left), logical(origin.y - frame.top),
                    logical(frame.right - (origin.x + client.right)),
                    logical(frame.bottom - (origin.y + client.bottom)));
}

void centre_frame_on_work_area(QWidget& window) {
    const auto native = reinterpret_cast<HWND>(window.winId());
    RECT frame{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(native, &frame) ||
        !GetMonitorInfoW(MonitorFromWindow(native, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    const LONG left = work.left + (work.right - work.left - (frame.right - frame.left)) / 2;
    const LONG top = work.top + (work.bottom - work.top - (frame.bottom - frame.top)) / 2;
    SetWindowPos(native, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace halvern::ui
