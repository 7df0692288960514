// Both calculations over fuzzed field texts (Z0, F0, Ls and Cp, one per line): either every
// write happens in order, or the calculation fails having written only what a failure at
// that point may leave (synthesis: nothing; recovery: nothing, or F0 alone).
#include "calc/element_synthesis.h"
#include "calc/parameter_recovery.h"
#include "fuzz/checks.h"
#include "tests/support/recording_store.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace halvern;
using calc::Field;
using test_support::Access;
using test_support::read_of;
using test_support::write_of;

// Keeps the writes in the order they were logged and leaves the reads out.
std::vector<Access> writes_in(const std::vector<Access>& log) {
    std::vector<Access> writes;
    for (const Access& access : log)
        if (access.kind == Access::Kind::write)
            writes.push_back(access);
    return writes;
}

// The size test must come first, as std::equal reads as many entries of full as log has. An empty
// log counts as a prefix.
bool is_prefix(const std::vector<Access>& log, const std::vector<Access>& full) {
    return log.size() <= full.size() && std::equal(log.begin(), log.end(), full.begin());
}

void check_texts(const test_support::RecordingStore& store, std::initializer_list<Field> written) {
    for (const Field field : written)
        fuzzing::require_display_shape(store[field], calc::info(field).pattern);
}

void synthesise(test_support::RecordingStore& store) {
    // The complete log of a successful synthesis: F0 once, Z0 twice, then the writes. A changed
    // order of access in the calculation has to be matched here.
    std::vector full{read_of(Field::f0), read_of(Field::z0), read_of(Field::z0)};
    for (const Field field : test_support::elements_in_write_order)
        full.push_back(write_of(field));
    const auto before = store.texts();
    store.clear_log();
    if (!calc::calculate_circuit_elements(store)) {
        // The prefix test alone would accept a failure after the first write, so the absence of
        // writes is required separately.
        fuzzing::require(writes_in(store.log()).empty(), "synthesis fails before writing");
        fuzzing::require(is_prefix(store.log(), full), "synthesis reads in order");
        fuzzing::require(store.texts() == before, "a failed synthesis changes nothing");
        return;
    }
    fuzzing::require(store.log() == full, "synthesis accesses fields in order");
    check_texts(store, {Field::Cp, Field::Ls, Field::Lt_trap});
}

void recover(test_support::RecordingStore& store) {
    const std::vector full{read_of(Field::Cp), read_of(Field::Ls), write_of(Field::f0),
                           read_of(Field::Ls), read_of(Field::Cp), write_of(Field::z0)};
    const auto before = store.texts();
    store.clear_log();
    if (!calc::calculate_parameters(store)) {
        fuzzing::require(is_prefix(store.log(), full), "recovery accesses fields in order");
        // The write of Z0 is the sixth access. A failure after three to five accesses has already
        // written F0, which is allowed, so only Z0 is compared with its earlier text.
        fuzzing::require(store.log().size() <= 5, "a failed recovery never writes Z0");
        fuzzing::require(store[Field::z0] == before[static_cast<std::size_t>(Field::z0)],
                         "a failed recovery keeps Z0");
        return;
    }
    fuzzing::require(store.log() == full, "recovery accesses fields in order");
    check_texts(store, {Field::f0, Field::z0});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    test_support::RecordingStore store;
    for (const Field field : {Field::z0, Field::f0, Field::Ls, Field::Cp}) {
        const std::size_t end = input.find('\n');
        store.type(field, input.substr(0, end));
        // Without a newline the rest of the input is this field's text and later fields are empty.
        // The npos case needs its own branch because npos + 1 wraps to 0 and would give the same
        // text again.
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    // Recovery on the typed Ls and Cp, then synthesis, then recovery on what synthesis wrote.
    recover(store);
    // Works on the F0 and Z0 that recovery has just written, or on the typed ones where it failed.
    synthesise(store);
    recover(store);
    return 0;
}
