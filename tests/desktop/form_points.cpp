// Prints where the controls that the desktop tests click stand in the window's client area,
// in logical pixels, from the window itself: "z0_txt X Y" and "Command2 X Y", one a line; then
// the client area's size, "form WIDTH HEIGHT".
//
// Usage: halvern_form_points (on the offscreen platform unless QT_QPA_PLATFORM names another)
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvern::ui::prepare_application();
    const halvern::ui::MainWindow window([](QWidget*, const QString&) {});
    for (const QWidget* control :
         {static_cast<const QWidget*>(window.field(halvern::calc::Field::z0)),
          static_cast<const QWidget*>(
              window.button(halvern::ui::form::Calculation::circuit_elements))}) {
        const QPoint centre = control->mapTo(&window, control->rect().center());
        std::printf("%s %d %d\n", qPrintable(control->objectName()), centre.x(), centre.y());
    }
    std::printf("form %d %d\n", window.width(), window.height());
    return 0;
}
