// Runs the window tests on Qt's offscreen platform, in the program's style.
#include "main_window.h"
#include "style.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvern::ui::use_classic_style();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
