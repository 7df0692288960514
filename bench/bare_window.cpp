/*
 * Builds a window from the form's own layout tables with stock Qt widgets. Group boxes come first,
 * because labels, fields and buttons then look up their parent by panel and are placed in pixels
 * relative to it.
 */
#include "bench/bare_window.h"

#include "ui/form/form_qt.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace halvern::bench {

namespace form = ui::form;
std::unique_ptr<QWidget> make_bare_window(const QFont* font) {
    auto window = std::make_unique<QWidget>();
    if (font)
        window->setFont(*font);
    window->resize(form::pixels(form::client_width), form::pixels(form::client_height));
    // Seeding the map with the window lets controls outside a group box use the same lookup; at()
    // throws for a panel that has no entry.
    std::map<form::Panel, QWidget*> parents{{form::Panel::window, window.get()}};
    for (const auto& control : form::panels()) {
        auto* box = new QGroupBox(form::qt_text(control.caption), window.get());
        box->setGeometry(form::pixel_rect(control.box));
        parents[control.panel] = box;
    }
    for (const auto& control : form::labels())
        (new QLabel(form::qt_text(control.caption), parents.at(control.panel)))
            ->setGeometry(form::pixel_rect(control.box));
    for (const auto& control : form::fields())
        (new QLineEdit(form::qt_text(calc::info(control.field).opening_text),
                       parents.at(control.panel)))
            ->setGeometry(form::pixel_rect(control.box));
    for (const auto& control : form::buttons())
        (new QPushButton(form::qt_text(control.caption), parents.at(control.panel)))
            ->setGeometry(form::pixel_rect(control.box));
    (new QWidget(window.get()))->setGeometry(form::pixel_rect(form::picture().box));
    // Every child has a Qt parent, so destroying the returned window deletes them all.
    return window;
}

} // namespace halvern::bench
