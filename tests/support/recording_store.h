// An in-memory field store for tests, fuzzing and benchmarks: starts with the window's opening
// texts, records every access, and can be told to fail on one write.
#pragma once

#include "calc/fields.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvern::test_support {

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

// The order in which element synthesis must write the element fields, as the tests expect it
// and the exact tables list their values.
inline constexpr calc::Field elements_in_write_order[] = {
    calc::Field::Cp,       calc::Field::Ls,       calc::Field::Lpi,     calc::Field::Cpi,
    calc::Field::Lt,       calc::Field::Ct,       calc::Field::Cp_trap, calc::Field::Lp_trap,
    calc::Field::Cpi_trap, calc::Field::Lpi_trap, calc::Field::Ct_trap, calc::Field::Lt_trap};

using FieldTexts = std::array<std::string, calc::field_table.size()>;

// The texts the window opens with.
FieldTexts opening_texts();

class RecordingStore final : public calc::FieldStore {
public:
    RecordingStore();

    runtime::Result<std::string> text(calc::Field field) const override;
    runtime::Result<void> replace_text(calc::Field field, std::string_view text) override;

    // Sets a text without recording it, as the user typing.
    void type(calc::Field field, std::string_view text);
    const std::string& operator[](calc::Field field) const;
    const FieldTexts& texts() const { return texts_; }

    const std::vector<Access>& log() const { return log_; }
    void clear_log() { log_.clear(); }
    void fail_on_write(calc::Field field) { failing_write_ = field; }
    void record(bool on) { record_ = on; }

private:
    FieldTexts texts_;
    mutable std::vector<Access> log_;
    std::optional<calc::Field> failing_write_;
    bool record_ = true;
};

} // namespace halvern::test_support
