// The main of test programs that need nothing set up before their tests.
#include "tests/support/selected_tests.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    return halvern::test_support::run_selected_tests();
}
