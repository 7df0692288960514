/*
 * Keeps one text per field in an array indexed by the field, starting from the field table's
 * opening texts. Reads and writes through the store interface are logged while recording is on;
 * type() and operator[] bypass the log.
 */
#include "tests/support/recording_store.h"

namespace halvern::test_support {
namespace {

using calc::index;

} // namespace

FieldTexts opening_texts() {
    FieldTexts texts;
    for (const calc::FieldInfo& about : calc::field_table)
        texts[index(about.field)] = about.opening_text;
    return texts;
}

RecordingStore::RecordingStore() : texts_(opening_texts()) {}

runtime::Result<std::string> RecordingStore::text(calc::Field field) const {
    if (record_)
        log_.push_back(read_of(field));
    return texts_[index(field)];
}

runtime::Result<void> RecordingStore::replace_text(calc::Field field, std::string_view text) {
    if (record_)
        log_.push_back(write_of(field));
    // The attempt is already logged and the old text stays. The field keeps failing on later
    // writes too.
    if (failing_write_ == field)
        return runtime::field_access_error(calc::name(field), "could not be written");
    texts_[index(field)] = text;
    return {};
}

void RecordingStore::type(calc::Field field, std::string_view text) {
    texts_[index(field)] = text;
}

const std::string& RecordingStore::operator[](calc::Field field) const {
    return texts_[index(field)];
}

} // namespace halvern::test_support
