/*
 * Runs the selected tests and turns the status into 1 when the filter matched none.
 */
#include "tests/support/selected_tests.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace halvern::test_support {

int run_selected_tests() {
    const int status = RUN_ALL_TESTS();
    // Counts are read after the run, because RUN_ALL_TESTS() is what applies the filter.
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    // Listing (as CTest's discovery does) runs nothing on purpose.
    if (GTEST_FLAG_GET(list_tests) || run.test_to_run_count() > 0)
        return status;
    std::fprintf(stderr, "no test ran: the filter \"%s\" selects none of this program's %d tests\n",
                 GTEST_FLAG_GET(filter).c_str(), run.total_test_count());
    return 1;
}

} // namespace halvern::test_support
