// The core's results in tests: a failure where a value was due fails the test with its message.
#pragma once

#include "runtime/error.h"

#include <gtest/gtest.h>

namespace halvern::test_support {

template <class T>
::testing::AssertionResult succeeded(const runtime::Result<T>& result) {
    if (result)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << result.error().text();
}

// The value of a result that must succeed; T{} after a test failure where it did not.
template <class T>
T value_of(const runtime::Result<T>& result) {
    if (result)
        return *result;
    ADD_FAILURE() << "failed: " << result.error().text();
    return T{};
}

} // namespace halvern::test_support
