// The main of window test programs that need nothing else set up before their tests.
#include "tests/support/window_tests.h"

int main(int argc, char* argv[]) {
    return halvern::test_support::run_window_tests(argc, argv);
}
