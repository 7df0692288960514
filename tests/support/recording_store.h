// An in-memory field store for tests, fuzzing and benchmarks: starts with the window's opening
// texts, records every access, and can be told to fail on one write.
#pragma once

#include "fields.h"
#include "runtime_error.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvern::testing {

struct Access {
    enum class Kind { read, write } kind;
    calc::Field field;
    bool operator==(const Access&) const = default;
};

inline Access read_of(calc::Field field) {
    return {Access::Kind::read, field};
}
inline Access write_of(calc::Field field) {
    return {Access::Kind::write, field};
}

// The element fields in the order element synthesis writes them.
inline constexpr calc::Field elements_in_write_order[] = {
    calc::Field::Cp,       calc::Field::Ls,       calc::Field::Lpi,     calc::Field::Cpi,
    calc::Field::Lt,       calc::Field::Ct,       calc::Field::Cp_trap, calc::Field::Lp_trap,
    calc::Field::Cpi_trap, calc::Field::Lpi_trap, calc::Field::Ct_trap, calc::Field::Lt_trap};

// The texts the window opens with.
inline std::array<std::string, calc::field_table.size()> opening_texts() {
    std::array<std::string, calc::field_table.size()> texts;
    for (const calc::FieldInfo& about : calc::field_table)
        texts[static_cast<std::size_t>(about.field)] = about.opening_text;
    return texts;
}

class RecordingStore final : public calc::FieldStore {
public:
    RecordingStore() : texts_(opening_texts()) {}

    std::string text(calc::Field field) const override {
        if (record_)
            log_.push_back(read_of(field));
        return texts_[index(field)];
    }

    void replace_text(calc::Field field, std::string_view text) override {
        if (record_)
            log_.push_back(write_of(field));
        if (failing_write_ == field)
            throw runtime::field_access_error(calc::name(field), "could not be written");
        texts_[index(field)] = text;
    }

    // Sets a text without recording it, as the user typing.
    void type(calc::Field field, std::string_view text) { texts_[index(field)] = text; }
    const std::string& operator[](calc::Field field) const { return texts_[index(field)]; }
    const std::array<std::string, calc::field_table.size()>& texts() const { return texts_; }

    const std::vector<Access>& log() const { return log_; }
    void clear_log() { log_.clear(); }
    void fail_on_write(calc::Field field) { failing_write_ = field; }
    void record(bool on) { record_ = on; }

private:
    static std::size_t index(calc::Field field) { return static_cast<std::size_t>(field); }

    std::array<std::string, calc::field_table.size()> texts_;
    mutable std::vector<Access> log_;
    std::optional<calc::Field> failing_write_;
    bool record_ = true;
};

} // namespace halvern::testing
