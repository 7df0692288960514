#include "calc/fields.h"

#include "runtime/number_text.h"

namespace halvern::calc {

static_assert(
    [] {
        for (std::size_t i = 0; i < field_table.size(); ++i)
            if (static_cast<std::size_t>(field_table[i].field) != i)
                return false;
        return true;
    }(),
    "the field table is in the order of the enumeration");

double read_number(const FieldStore& store, Field field) {
    const FieldInfo& about = info(field);
    return runtime::to_double(store.text(field), {about.quantity, example(field)});
}

} // namespace halvern::calc
