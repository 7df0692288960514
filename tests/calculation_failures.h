// What the two calculations' failure tests share: a calculation that must fail over a recording
// store, and a table of failing inputs, each of which must leave every field as it was.
#pragma once

#include "calc/calculations.h"
#include "calc/fields.h"
#include "runtime/error.h"
#include "tests/support/recording_store.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace halvern::test_support {

// The error the window's calculation gives; one that does not fail is a test failure.
inline runtime::Error failure_of(calc::Calculation calculation, RecordingStore& store) {
    runtime::Result<void> done = calc::info(calculation).run(store);
    if (!done)
        return std::move(done).error();
    ADD_FAILURE() << "the calculation did not fail";
    return {runtime::ErrorKind::field_access, "", ""};
}

// Two texts typed into the calculation's two inputs, in the form's order, and the error they
// give; a null message leaves the message unchecked.
struct FailingInput {
    const char* first;
    const char* second;
    runtime::ErrorKind kind;
    const char* message;
};

inline void expect_failures_that_write_nothing(calc::Calculation calculation,
                                               std::span<const FailingInput> cases) {
    const auto [first, second] = calc::info(calculation).inputs;
    for (const auto& [first_text, second_text, kind, message] : cases) {
        RecordingStore store;
        store.type(first, first_text);
        store.type(second, second_text);
        const std::string input = std::string(calc::name(first)) + " \"" + first_text + "\", " +
                                  std::string(calc::name(second)) + " \"" + second_text + '"';
        const auto before = store.texts();
        const runtime::Error error = failure_of(calculation, store);
        EXPECT_EQ(error.kind, kind) << input << ": " << error.text();
        if (message) {
            EXPECT_EQ(error.text(), message) << input;
        }
        EXPECT_EQ(store.texts(), before) << input;
    }
}

} // namespace halvern::test_support
