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
    for (const auto& spec : form::panels()) {
        auto* box = new QGroupBox(text_of(spec.caption), window.get());
        box->setGeometry(pixel_rect(spec.box));
        parents[spec.panel] = box;
    }
    for (const auto& spec : form::labels())
        (new QLabel(text_of(spec.caption), parents.at(spec.panel)))
            ->setGeometry(pixel_rect(spec.box));
    for (const auto& spec : form::fields())
        (new QLineEdit(text_of(spec.text), parents.at(spec.panel)))
            ->setGeometry(pixel_rect(spec.box));
    for (const auto& spec : form::buttons())
        (new QPushButton(text_of(spec.caption), parents.at(spec.panel)))
            ->setGeometry(pixel_rect(spec.box));
    (new QWidget(window.get()))->setGeometry(pixel_rect(form::picture().box));
    return window;
}

} // namespace halvern::bench
