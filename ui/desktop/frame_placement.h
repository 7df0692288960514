// Where top-level windows go on the screen, their window manager's frame included.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace halvern::ui {

// The frame that the window manager draws around `window`, or will draw once the window is
// mapped (X11's _NET_FRAME_EXTENTS, asked for with _NET_REQUEST_FRAME_EXTENTS); none where the
// platform cannot tell in advance.
std::optional<QMargins> expected_frame(QWidget& window);

// The window's frame on the screen: the window manager's word where it gives it, Qt's
// frameGeometry() otherwise (which may not know the frame yet).
QRect frame_geometry(QWidget& window);

// Places `window`, not yet shown, so that its frame is centred on `centre`. Where the window
// manager does not tell the frame in advance, `fallback` stands for it. Returns the frame it
// was placed by.
QMargins centre_frame_on(QWidget& window, QPoint centre, QMargins fallback = {});

// `window`, just shown, once the window manager has framed and mapped it: placed again with its
// frame centred on `centre` where the frame drawn is not `placed_by`. KWin tells no frame in
// advance, a busy window manager may tell it late, and mutter 43 with 2x title bars tells a
// wrong one. A window manager that tells none even then leaves the window as it is.
void centre_again_once_framed(QWidget& window, QPoint centre, QMargins placed_by);

// The screen the user works on, for a window the program places itself: the one that holds
// the pointer, else the window's own.
QScreen* working_screen(const QWidget& window);

// Shows `window` with its frame centred on `centre`, placed again by the frame drawn
// (centre_again_once_framed). On X11 it then stays centred there through a change of scale
// until it is moved.
void show_centred(QWidget& window, QPoint centre);

} // namespace halvern::ui
