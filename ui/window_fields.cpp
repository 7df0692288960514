/*
 * Reads and writes the window's line edits for the calculations, converting between Qt's strings
 * and UTF-8. A destroyed line edit leaves its QPointer null, and that comes back as an error
 * result naming the field.
 */
#include "ui/window_fields.h"

namespace halvern::ui {

runtime::Result<std::string> WindowFields::text(calc::Field field) const {
    const QLineEdit* edit = edits_[calc::index(field)];
    if (!edit)
        return runtime::field_access_error(calc::name(field), "could not be read");
    return edit->text().toStdString();
}

runtime::Result<void> WindowFields::replace_text(calc::Field field, std::string_view text) {
    QLineEdit* edit = edits_[calc::index(field)];
    if (!edit)
        return runtime::field_access_error(calc::name(field), "could not be written");
    edit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return {};
}

} // namespace halvern::ui
