#include "ui/window_fields.h"

#include "runtime/runtime_error.h"

namespace halvern::ui {

std::string WindowFields::text(calc::Field field) const {
    const QLineEdit* edit = edits_[static_cast<std::size_t>(field)];
    if (!edit)
        throw runtime::field_access_error(calc::name(field), "could not be read");
    return edit->text().toStdString();
}

void WindowFields::replace_text(calc::Field field, std::string_view text) {
    QLineEdit* edit = edits_[static_cast<std::size_t>(field)];
    if (!edit)
        throw runtime::field_access_error(calc::name(field), "could not be written");
    edit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace halvern::ui
