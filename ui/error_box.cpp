#include "error_box.h"

#include <QMessageBox>

namespace halvern::ui {

void show_error_box(QWidget* window, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Halvern"), message, QMessageBox::Ok,
                    window);
    // In the window's own palette, not the desktop's.
    box.setAttribute(Qt::WA_WindowPropagation);
    box.exec();
}

} // namespace halvern::ui
