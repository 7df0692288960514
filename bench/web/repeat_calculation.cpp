/*
 * Repeats one calculation on fields kept as strings in memory, so that a timing takes in reading,
 * arithmetic and formatting but no window. Neither calculation writes the fields it reads, so each
 * round does the same work.
 */
#include "bench/web/repeat_calculation.h"

#include "calc/calculations.h"
#include "calc/fields.h"

#include <array>
#include <string>
#include <string_view>

namespace halvern::bench {
namespace {

class Fields final : public calc::FieldStore {
public:
    Fields() {
        for (const calc::FieldInfo& field : calc::field_table)
            texts_[calc::index(field.field)] = field.opening_text;
    }
    runtime::Result<std::string> text(calc::Field field) const override {
        return texts_[calc::index(field)];
    }
    runtime::Result<void> replace_text(calc::Field field, std::string_view text) override {
        texts_[calc::index(field)] = text;
        written_ += text.size();
        return {};
    }
    std::size_t written() const { return written_; }

private:
    std::array<std::string, calc::field_table.size()> texts_;
    std::size_t written_ = 0;
};

} // namespace

std::size_t repeat_calculation(int calculation, int rounds) {
    Fields fields;
    // at() checks the range; a negative number turns into a huge index and is refused too.
    const calc::CalculationInfo& run = calc::calculations.at(static_cast<std::size_t>(calculation));
    // A failed round gives 0, and so does a count of zero or less, which writes nothing.
    for (int i = 0; i < rounds; ++i)
        if (!run.run(fields))
            return 0;
    return fields.written();
}

} // namespace halvern::bench

#if defined(__wasm__)
extern "C" __attribute__((export_name("repeat_calculation"))) std::size_t
repeat_calculation(int calculation, int rounds) {
    // Qualified, since the plain name would call this function itself.
    return halvern::bench::repeat_calculation(calculation, rounds);
}
#endif
