// Runs window tests in the application set up as the program's, on Qt's offscreen platform unless
// the environment chooses another (so the same tests can run on a real display), with a watchdog
// that fails a test whose modal box stays open instead of letting it hang.
#include "tests/support/modal_watchdog.h"
#include "tests/support/selected_tests.h"
#include "ui/application.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvern::ui::prepare_application();
    const halvern::test_support::ModalWatchdog watchdog;
    ::testing::InitGoogleTest(&argc, argv);
    return halvern::test_support::run_selected_tests();
}
