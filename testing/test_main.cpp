// The main of test programs that need nothing set up before their tests.
#include "testing/selected_tests.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    return halvern::testing::run_selected_tests();
}
