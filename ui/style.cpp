/*
 * Selects Qt's Windows style by name for the whole application.
 */
#include "style.h"

#include <QApplication>

namespace halvern::ui {

void use_classic_style() {
    QApplication::setStyle(QStringLiteral("Windows"));
}

} // namespace halvern::ui
