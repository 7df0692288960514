#include "tests/support/recording_store.h"

#include "runtime/runtime_error.h"

namespace halvern::test_support {
namespace {

std::size_t index(calc::Field field) {
    return static_cast<std::size_t>(field);
}

} // namespace

FieldTexts opening_texts() {
    FieldTexts texts;
    for (const calc::FieldInfo& about : calc::field_table)
        texts[index(about.field)] = about.opening_text;
    return texts;
}

RecordingStore::RecordingStore() : texts_(opening_texts()) {}

std::string RecordingStore::text(calc::Field field) const {
    if (record_)
        log_.push_back(read_of(field));
    return texts_[index(field)];
}

void RecordingStore::replace_text(calc::Field field, std::string_view text) {
    if (record_)
        log_.push_back(write_of(field));
    if (failing_write_ == field)
        throw runtime::field_access_error(calc::name(field), "could not be written");
    texts_[index(field)] = text;
}

void RecordingStore::type(calc::Field field, std::string_view text) {
    texts_[index(field)] = text;
}

const std::string& RecordingStore::operator[](calc::Field field) const {
    return texts_[index(field)];
}

} // namespace halvern::test_support
