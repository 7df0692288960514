// The watchdog is what keeps a forgotten box from hanging the suite, so it is tested itself:
// its failures are intercepted here instead of failing this test.
#include "tests/support/modal_watchdog.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using halvern::test_support::ModalWatchdog;
using namespace std::chrono_literals;

TEST(modal_watchdog, fails_the_test_naming_a_box_left_open_and_closes_it) {
    // Holds a factory rather than a ready dialog, so that each box is created while the
    // interceptor and the watchdog already exist.
    struct Case {
        std::function<std::unique_ptr<QDialog>()> make;
        const char* named;
    };
    const Case cases[] = {
        {[] {
             return std::make_unique<QMessageBox>(QMessageBox::Warning, "Halvern",
                                                  "Z0 was not calculated", QMessageBox::Ok);
         },
         "QMessageBox \"Halvern\": Z0 was not calculated"},
        {[] {
             auto dialog = std::make_unique<QDialog>();
             dialog->setWindowTitle("Settings");
             // The dialog owns the label as its child and deletes it; the label's text is what the
             // expected message has after the title.
             new QLabel("Nothing to set", dialog.get());
             return dialog;
         },
         "QDialog \"Settings\": Nothing to set"},
    };
    for (const auto& [make, named] : cases) {
        ::testing::TestPartResultArray failures;
        int result = -1;
        {
            // Declared first so that it is destroyed last: a failure raised while the box or the
            // watchdog is torn down still lands in the array. The block must end before the checks
            // below, or their own failures would be intercepted too.
            const ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            const ModalWatchdog watchdog(300ms);
            const std::unique_ptr<QDialog> box = make();
            result = box->exec(); // nothing here closes it
        }
        // Rejected is 0, so neither the initial -1 nor an OK press on the message box (1024) would
        // pass.
        EXPECT_EQ(result, QDialog::Rejected) << named;
        // Fatal, because reading result 0 of an empty array aborts the program.
        ASSERT_EQ(failures.size(), 1) << named;
        EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find(named),
                  std::string::npos)
            << failures.GetTestPartResult(0).message();
    }
}

} // namespace
