/*
 * Sets application-wide state through QApplication's static setters and the form's helpers,
 * keeping and returning nothing.
 */
#include "ui/application.h"

#include "ui/form/form_fonts.h"
#include "ui/form/style.h"
#include "ui/images/program_icon.h"

#include <QApplication>

namespace halvern::ui {

void prepare_application() {
    QApplication::setApplicationName(QStringLiteral("Halvern"));
    QApplication::setDesktopFileName(QStringLiteral("org.halvern.Halvern"));
    form::use_classic_style();
    form::use_fonts();
    // A default: a window given an icon of its own shows that instead.
    QApplication::setWindowIcon(program_icon());
}

} // namespace halvern::ui
