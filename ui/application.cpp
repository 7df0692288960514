#include "application.h"

#include "form_fonts.h"
#include "program_icon.h"
#include "style.h"

#include <QApplication>

namespace halvern::ui {

void prepare_application() {
    QApplication::setApplicationName(QStringLiteral("Halvern"));
    QApplication::setDesktopFileName(QStringLiteral("org.halvern.Halvern"));
    use_classic_style();
    use_form_fonts();
    QApplication::setWindowIcon(program_icon());
}

} // namespace halvern::ui
