// How the form is drawn: the classic style it was drawn for, in that style's own light colours.
#pragma once

#include <QPalette>

namespace halvern::ui::form {

// The window was drawn for the classic style: flat dialog-face panels on which its opaque
// labels sit seamlessly, and sunken fields. Call once, after the application is made; it also
// makes the classic palette the application's, over whatever the desktop's theme set.
void use_classic_style();

// The classic style's standard light palette, every colour of every group set, so that
// nothing of a desktop's (possibly dark) palette shows through where it is applied. The
// form's fixed colours were chosen for its dialog face.
const QPalette& classic_palette();

} // namespace halvern::ui::form
