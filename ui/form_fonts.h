// The form's fonts, made once for the whole program.
#pragma once

#include <QFont>

namespace halvern::ui {

struct FormFonts {
    QFont bold;    // panels, labels and buttons
    QFont large;   // the two network headings
    QFont regular; // the fields
};

const FormFonts& form_fonts();

} // namespace halvern::ui
