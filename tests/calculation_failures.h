// What the two calculations' failure tests share: a calculation that must fail over a recording
// store, and a table of failing inputs, each of which must leave every field as it was.
#pragma once

#include "calc/fields.h"
#include "runtime/error.h"
#include "tests/support/recording_store.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace halvern::test_support {

using Calculation = runtime::Result<void> (*)(calc::FieldStore&);

// The error the calculation gives; one that does not fail is a test failure.
inline runtime::Error failure_of(Calculation calculate, RecordingStore& store) {
    runtime::Result<void> done = calculate(store);
    if (!done)
        return std::move(done).error();
    ADD_FAILURE() << "the calculation did not fail";
    return {runtime::ErrorKind::field_access, "", ""};
}

// Two texts typed into the calculation's two inputs, and the error they give; a null message
// leaves the message unchecked.
struct FailingInput {
    const char* first;
    const char* second;
    runtime::ErrorKind kind;
    const char* message;
};

inline void expect_failures_that_write_nothing(Calculation calculate, calc::Field first,
                                               calc::Field second,
                                               std::span<const FailingInput> cases) {
    for (const auto& [first_text, second_text, kind, message] : cases) {
        RecordingStore store;
        store.type(first, first_text);
        store.type(second, second_text);
        const std::string input = std::string(calc::name(first)) + " \"" + first_text + "\", " +
                                  std::string(calc::name(second)) + " \"" + second_text + '"';
        const auto before = store.texts();
        const runtime::Error error = failure_of(calculate, store);
        EXPECT_EQ(error.kind, kind) << input << ": " << error.text();
        if (message) {
            EXPECT_EQ(error.text(), message) << input;
        }
        EXPECT_EQ(store.texts(), before) << input;
    }
}

} // namespace halvern::test_support
