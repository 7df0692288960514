// Which windowing platform the program opens on, decided before the QApplication is made.
#pragma once

namespace halvern::ui {

// True where no display can be reached and no platform is named (QT_QPA_PLATFORM, -platform):
// Qt would abort with a long message about platform plug-ins, so the program says it plainly.
bool display_missing(int argc, char* argv[]);

// X11 where both X11 and Wayland are there (see platform.cpp for why), unless a platform is
// named.
void prefer_x11_to_wayland();

} // namespace halvern::ui
