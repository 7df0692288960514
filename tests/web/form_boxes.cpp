// Prints the window's controls as the browser tests compare the page with them, from the
// window itself: one JSON object a line, {"id", "x", "y", "width", "height", "font_pixels",
// "bold"}, boxes in logical pixels of the window's client area; the window first.
//
// Usage: halvern_form_boxes (on the offscreen platform unless QT_QPA_PLATFORM names another)
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvern::ui::prepare_application();
    const halvern::ui::MainWindow window([](QWidget*, const QString&) {});
    QList<const QWidget*> controls{&window};
    for (const QWidget* child : window.findChildren<const QWidget*>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_"))
            controls.append(child);
    for (const QWidget* control : controls) {
        const QPoint origin = control->mapTo(&window, QPoint(0, 0));
        std::printf("{\"id\": \"%s\", \"x\": %d, \"y\": %d, \"width\": %d, \"height\": %d, "
                    "\"font_pixels\": %d, \"bold\": %s}\n",
                    qPrintable(control->objectName()), origin.x(), origin.y(), control->width(),
                    control->height(), control->font().pixelSize(),
                    control->font().bold() ? "true" : "false");
    }
    return 0;
}
