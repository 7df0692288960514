/*
 * Carries numbers between a store's texts and the calculations, taking each field's quantity,
 * example and pattern from its table row. read_number and write_number go through the store;
 * to_number also serves a text that comes from elsewhere.
 */
#include "calc/fields.h"

#include "runtime/number_text.h"

namespace halvern::calc {

static_assert(
    [] {
        for (std::size_t i = 0; i < field_table.size(); ++i)
            if (index(field_table[i].field) != i)
                return false;
        return true;
    }(),
    "the field table is in the order of the enumeration");

runtime::Result<double> to_number(Field field, std::string_view text) {
    return runtime::to_double(text, {info(field).quantity, example(field)});
}

runtime::Result<double> read_number(const FieldStore& store, Field field) {
    const runtime::Result<std::string> text = store.text(field);
    if (!text)
        return text.error();
    return to_number(field, *text);
}

runtime::Result<void> write_number(FieldStore& store, Field field, double value) {
    // Appended, not formatted into a Result: a click writes twelve of these.
    std::string text;
    if (runtime::Result<void> shown = runtime::append_formatted(text, value, info(field).pattern);
        !shown)
        return shown;
    // The store is touched only once the value is formatted, so a formatting failure leaves the
    // old text in place.
    return store.replace_text(field, text);
}

} // namespace halvern::calc
