// How the form is drawn: the classic style it was drawn for.
#pragma once

namespace halvern::ui {

// The window was drawn for the classic style: flat dialog-face panels on which its opaque
// labels sit seamlessly, and sunken fields. Call once, after the application is made.
void use_classic_style();

} // namespace halvern::ui
