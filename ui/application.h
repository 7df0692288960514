// The application as the program runs it. main(), every test main and every benchmark main
// call prepare_application() right after making the QApplication, so that what they test and
// measure is what users get; one that needs otherwise says why where it does.
#pragma once

namespace halvern::ui {

// The application's name and desktop file name (the menu entry's id, which Wayland
// compositors match the window to), the classic style and its light palette, the form's fonts
// and the program's icon. Call once, after the QApplication is made.
void prepare_application();

} // namespace halvern::ui
