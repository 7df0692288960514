#include "bare_window.h"

#include "form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace halvern::bench {
namespace {

QRect pixel_rect(const ui::form::Twips& box) {
    using ui::form::pixels;
    return {pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height)};
}

QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::unique_ptr<QWidget> make_bare_window() {
    namespace form = ui::form;
    auto window = std::make_unique<QWidget>();
    window->resize(form::pixels(form::client_width), form::pixels(form::client_height));
    std::map<form::Panel, QWidget*> parents{{form::Panel::window, window.get()}};
    for (const auto& control : form::panels()) {
        auto* box = new QGroupBox(text_of(control.caption), window.get());
        box->setGeometry(pixel_rect(control.box));
        parents[control.panel] = box;
    }
    for (const auto& control : form::labels())
        (new QLabel(text_of(control.caption), parents.at(control.panel)))
            ->setGeometry(pixel_rect(control.box));
    for (const auto& control : form::fields())
        (new QLineEdit(text_of(control.text), parents.at(control.panel)))
            ->setGeometry(pixel_rect(control.box));
    for (const auto& control : form::buttons())
        (new QPushButton(text_of(control.caption), parents.at(control.panel)))
            ->setGeometry(pixel_rect(control.box));
    (new QWidget(window.get()))->setGeometry(pixel_rect(form::picture().box));
    return window;
}

} // namespace halvern::bench
