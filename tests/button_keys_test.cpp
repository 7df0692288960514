// The keys that press a focused button, on Qt's offscreen platform.
#include "main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using halvern::ui::MainWindow;

// Gives each test a new window whose reported messages are collected in errors. TearDown then
// fails any test in which a message was reported or a modal box stayed open, so the tests need not
// check that themselves.
class ButtonKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(
            [this](QWidget*, const QString& message) { errors << message; });
        // Key focus goes to widgets of the active window only, so the setFocus calls in the tests
        // depend on the window being exposed and active first.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal box was left open";
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    QPushButton* button(const char* name) const {
        auto* found = window->findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* edit(const char* name) const {
        auto* found = window->findChild<QLineEdit*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<MainWindow> window;
    QStringList errors;
};

struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// The keypad key arrives with KeypadModifier set, so a button that takes Enter only without Ctrl,
// Shift and the like must still let this modifier through.
const Key enter_keys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
};

TEST_F(ButtonKeysTest, enter_on_a_focused_button_runs_its_calculation_once) {
    for (const Key& key : enter_keys) {
        // Each button's result shows in a field that only its own calculation writes.
        edit("z0_txt")->setText("100");
        // With 1000 nH and 1 pF, Z0 is sqrt(1e-6 / 1e-12) = 1000 ohms and F0 is 1 / (2 pi
        // sqrt(1e-18)) = 0.159 GHz, shown as 0.16. The 100 put into z0_txt before must be
        // overwritten.
        edit("Ls_txt")->setText("1000");
        edit("Cp_txt")->setText("1");
        button("Command1")->setFocus();
        QTest::keyClick(button("Command1"), key.key, key.modifiers);
        EXPECT_EQ(edit("f0_txt")->text(), "  0.16") << key.name;
        EXPECT_EQ(edit("z0_txt")->text(), "  1000.0") << key.name;

        edit("z0_txt")->setText("100");
        edit("f0_txt")->setText("1.88");
        // A second run would write the same 100 / (2 pi 1.88) = 8.47 again, so the text cannot
        // show that the button was pressed only once; the count of clicks does.
        QSignalSpy clicks(button("Command2"), &QPushButton::clicked);
        button("Command2")->setFocus();
        QTest::keyClick(button("Command2"), key.key, key.modifiers);
        EXPECT_EQ(edit("Ls_txt")->text(), "  8.47") << key.name;
        EXPECT_EQ(clicks.count(), 1) << key.name;
    }
}

TEST_F(ButtonKeysTest, holding_enter_clicks_once_on_release_like_space) {
    QPushButton* command = button("Command2");
    QSignalSpy clicks(command, &QPushButton::clicked);
    command->setFocus();
    for (const bool repeat : {false, true, true, true}) {
        // Sent as single events because QTest::keyClick would add the release. The first press has
        // repeat false and the next three are auto-repeats, as from a key held down.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
        QApplication::sendEvent(command, &press);
    }
    EXPECT_TRUE(command->isDown());
    EXPECT_EQ(clicks.count(), 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(command, &release);
    EXPECT_FALSE(command->isDown());
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonKeysTest, enter_with_a_modifier_or_in_a_field_presses_nothing) {
    QSignalSpy first(button("Command1"), &QPushButton::clicked);
    QSignalSpy second(button("Command2"), &QPushButton::clicked);
    for (const Key& key : enter_keys) {
        button("Command2")->setFocus();
        QTest::keyClick(button("Command2"), key.key, key.modifiers | Qt::ControlModifier);
        // A button that had the focus last does not take Enter typed in a field.
        edit("Cp_txt")->setFocus();
        QTest::keyClick(edit("Cp_txt"), key.key, key.modifiers);
    }
    EXPECT_EQ(first.count(), 0);
    EXPECT_EQ(second.count(), 0);
    // Neither calculation has run in this new window, so the field must still hold the text it
    // started with.
    EXPECT_EQ(edit("Ls_txt")->text(), " 4.23");
}

} // namespace
