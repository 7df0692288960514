// The form's unit labels against calc's table: each field's unit, as the label beside it and its
// accessible name write it, is the table's, so that a unit changed in calc/ alone fails here.
#include "calc/fields.h"
#include "ui/form/form.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace form = halvern::ui::form;

const form::LabelSpec* label_named(std::string_view name) {
    for (const form::LabelSpec& label : form::labels())
        if (label.name == name)
            return &label;
    return nullptr;
}

// The first label right of the field, in its panel, on the row of the label that names it.
const form::LabelSpec* unit_label(const form::FieldSpec& field) {
    const form::LabelSpec* before = label_named(field.label_before);
    const form::LabelSpec* unit = nullptr;
    for (const form::LabelSpec& label : form::labels())
        if (before && label.panel == field.panel && label.box.top == before->box.top &&
            label.box.left > field.box.left && (!unit || label.box.left < unit->box.left))
            unit = &label;
    return unit;
}

TEST(form_units, each_field_s_unit_label_and_accessible_name_give_the_table_s_unit) {
    for (const form::FieldSpec& field : form::fields()) {
        const halvern::calc::FieldInfo& about = halvern::calc::info(field.field);
        const form::LabelSpec* unit = unit_label(field);
        ASSERT_NE(unit, nullptr) << about.name << " has no unit label";
        EXPECT_EQ(unit->caption, about.unit) << about.name << "'s unit label " << unit->name;
        EXPECT_TRUE(field.accessible_name.ends_with(", " + std::string(about.unit)))
            << about.name << "'s accessible name \"" << field.accessible_name << '"';
    }
}

} // namespace
