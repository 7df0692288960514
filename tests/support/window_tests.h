// How window test programs start: the application set up as the program's, on Qt's offscreen
// platform unless the environment chooses another (so the same tests can run on a real
// display).
#pragma once

#include <functional>
#include <optional>

namespace halvern::test_support {

// Call before the QApplication is made.
void choose_offscreen_unless_named();

// Runs between making the QApplication and setting it up as the program's; a status it returns
// ends the program with that status instead of running the tests.
using BeforeSetUp = std::function<std::optional<int>()>;

// The main of a GoogleTest window test program: the application, with a watchdog that fails a
// test whose modal box stays open instead of letting it hang, and the selected tests.
int run_window_tests(int argc, char* argv[], const BeforeSetUp& before_set_up = {});

} // namespace halvern::test_support
