// The form's fonts, made once for the whole program.
#pragma once

#include <QFont>

namespace halvern::ui::form {

struct Fonts {
    QFont bold;    // panels, labels and buttons
    QFont large;   // the two network headings
    QFont regular; // the fields
};

const Fonts& fonts();

// Makes the form's regular font the application's, before any window is built, so that the
// platform's default face is not resolved as well at start.
void use_fonts();

} // namespace halvern::ui::form
