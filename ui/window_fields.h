// The calculations' view of the window: each field is the line edit of the same name.
#pragma once

#include "calc/fields.h"

#include <QLineEdit>
#include <QPointer>

#include <array>

namespace halvern::ui {

class WindowFields final : public calc::FieldStore {
public:
    explicit WindowFields(const std::array<QPointer<QLineEdit>, calc::field_table.size()>& edits)
        : edits_(edits) {}

    runtime::Result<std::string> text(calc::Field field) const override;
    runtime::Result<void> replace_text(calc::Field field, std::string_view text) override;

private:
    const std::array<QPointer<QLineEdit>, calc::field_table.size()>& edits_;
};

} // namespace halvern::ui
