// The frame Windows draws round a top-level window: read from the window itself once it is made,
// before it is shown, so that the frame and not the client area can be centred.
#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

namespace halvern::ui {

// The frame of `window` in its logical pixels; none where the native window cannot be asked.
std::optional<QMargins> windows_frame(QWidget& window);

// Moves `window`, not yet shown, so that its frame is centred on its monitor's work area in
// device pixels: at 125 % or 150 % a logical pixel is more than one of the screen's, and a
// place in logical pixels can miss the centre by that much.
void centre_frame_on_work_area(QWidget& window);

} // namespace halvern::ui
