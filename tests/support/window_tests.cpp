/*
 * Starts a window test program in a fixed order: platform variable, QApplication, the caller's
 * hook, application set-up, watchdog, GoogleTest.
 */
#include "tests/support/window_tests.h"

#include "tests/support/modal_watchdog.h"
#include "tests/support/selected_tests.h"
#include "ui/application.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace halvern::test_support {

void choose_offscreen_unless_named() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int run_window_tests(int argc, char* argv[], const BeforeSetUp& before_set_up) {
    choose_offscreen_unless_named();
    QApplication app(argc, argv);
    if (before_set_up)
        if (const auto status = before_set_up())
            return *status;
    ui::prepare_application();
    // Made after the application, whose event loops drive its timer, and destroyed before it, so
    // it covers the whole test run.
    const ModalWatchdog watchdog;
    ::testing::InitGoogleTest(&argc, argv);
    return run_selected_tests();
}

} // namespace halvern::test_support
