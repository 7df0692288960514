// Prints the window as the web page's tests compare the page with it, from the window itself,
// as one JSON object: "controls", each named control with its box in logical pixels of the
// window's client area, its font's pixel size and weight, its accessible name and description,
// the window
// first; "tab_order", the names of the controls that Tab visits from the first field on; and
// "palette", the window's face and a field's ground as [red, green, blue].
//
// Usage: halvern_form_boxes (on the offscreen platform unless QT_QPA_PLATFORM names another)
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <cstdio>

namespace {

QJsonObject described(const QWidget& window, const QWidget& control) {
    const QPoint origin = control.mapTo(&window, QPoint(0, 0));
    return {{"id", control.objectName()},
            {"x", origin.x()},
            {"y", origin.y()},
            {"width", control.width()},
            {"height", control.height()},
            {"font_pixels", control.font().pixelSize()},
            {"bold", control.font().bold()},
            {"accessible_name", control.accessibleName()},
            {"accessible_description", control.accessibleDescription()}};
}

QJsonArray rgb(const QColor& colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvern::ui::prepare_application();
    const halvern::ui::MainWindow window([](QWidget*, const QString&) {});

    QJsonArray controls{described(window, window)};
    for (const QWidget* child : window.findChildren<const QWidget*>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_"))
            controls.append(described(window, *child));

    QJsonArray tab_order;
    const QWidget* first = window.field(halvern::calc::Field::z0);
    const QWidget* control = first;
    do {
        if (control->focusPolicy() & Qt::TabFocus)
            tab_order.append(control->objectName());
        control = control->nextInFocusChain();
    } while (control != first);

    const QJsonObject palette{
        {"face", rgb(window.palette().color(QPalette::Window))},
        {"base", rgb(window.field(halvern::calc::Field::z0)->palette().color(QPalette::Base))}};
    const QByteArray json =
        QJsonDocument(
            QJsonObject{{"controls", controls}, {"tab_order", tab_order}, {"palette", palette}})
            .toJson();
    std::fwrite(json.data(), 1, static_cast<std::size_t>(json.size()), stdout);
    return 0;
}
