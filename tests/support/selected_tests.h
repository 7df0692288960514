// Runs the tests that the command line and the environment select, as RUN_ALL_TESTS() does,
// but a run that selects none fails and names its filter: CTest runs some programs with a
// filter, and a renamed suite or test would otherwise turn such a run into one that checks
// nothing and passes. (GoogleTest 1.12 has no flag for this.) Call it after InitGoogleTest.
#pragma once

namespace halvern::test_support {

int run_selected_tests();

} // namespace halvern::test_support
