// Which windowing platform the program opens on, decided before the QApplication is made.
//
// ui/desktop/ holds what deals with window managers and compositors:
//   platform.h         X11 or Wayland, and the one line said where there is no display
//   wayland_globals.h  what the Wayland compositor offers, asked before Qt connects
//   fixed_size.h       why the window won't maximise, go full screen or stretch: maximised and
//                      full-screen states handed back, and the title bar's minimise on Wayland,
//                      per compositor
//   frame_placement.h  where the window opens: its frame, as the window manager draws it,
//                      centred on the monitor with the pointer, and kept so through a change
//                      of scale
//   error_box.h        the warning box, centred on the window's frame
#pragma once

namespace halvern::ui {

// True where no display can be reached and no platform is named (QT_QPA_PLATFORM, -platform):
// Qt would abort with a long message about platform plug-ins, so the program says it plainly.
bool display_missing(int argc, char* argv[]);

// Wayland where the compositor draws the window's frame or would enlarge an X11 window's
// picture, X11 where neither holds and X11 is there (see platform.cpp for why), unless a
// platform is named.
void choose_platform(int argc, char* argv[]);

} // namespace halvern::ui
