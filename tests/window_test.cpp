// The window as a user meets it, on Qt's offscreen platform. Errors are collected instead of
// shown, and every test fails if a modal box is left open.
#include "calc/fields.h"
#include "ui/form/caption_fit.h"
#include "ui/form/form.h"
#include "ui/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using halvern::calc::Field;
using halvern::ui::MainWindow;
namespace form = halvern::ui::form;

// By object name, as the window's fields are found.
const std::map<QString, QString> opening_texts = [] {
    // Built during static initialisation, before any QApplication exists. Comparing it whole with
    // texts() checks the set of field names as well as their contents.
    std::map<QString, QString> texts;
    for (const halvern::calc::FieldInfo& about : halvern::calc::field_table)
        texts[QString::fromUtf8(about.name)] = QString::fromUtf8(about.opening_text);
    return texts;
}();

// Gives each test a fresh, active window whose error reporter appends to errors instead of opening
// a box. A click therefore returns with its calculation finished, and a test can look at the
// fields and at errors straight away.
class WindowTest : public ::testing::Test {
protected:
    // Waits until the window is exposed and active, since focus and key handling depend on an
    // active window. A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override {
        window = std::make_unique<MainWindow>(
            [this](QWidget*, const QString& message) { errors << message; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The check comes first, while a box left behind can still be seen. The window then goes while
    // errors is alive, as its reporter writes there; left to the destructor, errors, declared
    // later, would go first.
    void TearDown() override {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal box was left open";
        window.reset();
    }

    // The search is recursive, so it finds fields inside the panels. An unknown name is recorded
    // as a failure and gives null; callers use the result at once, so pass names that exist.
    QLineEdit* edit(const QString& name) const {
        auto* found = window->findChild<QLineEdit*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QPushButton* button(const QString& name) const { return window->findChild<QPushButton*>(name); }
    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Through the clipboard, over the field's whole text. Under Wine the clipboard is the X
    // server's, taken over in its own time: the paste waits until the text is there.
    void paste_into(const QString& name, const QString& text) const {
        // The text goes in as one paste, not as a key event per character as in type_into, which
        // keeps texts of a million characters practical and exercises the field's own paste
        // handling.
        QApplication::clipboard()->setText(text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() == text; }))
            << "the clipboard did not take the text";
        QLineEdit* field = edit(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // Replaces the field's text by key events, as a user would, so what the field does with keys
    // is tested too. With an empty text the Backspace alone does the work and the field ends up
    // empty.
    void type_into(const QString& name, const QString& text) const {
        QLineEdit* field = edit(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // A snapshot by object name. Take one before an action and hand it to changed_since
    // afterwards.
    std::map<QString, QString> texts() const {
        std::map<QString, QString> all;
        for (const auto* field : window->findChildren<QLineEdit*>())
            all[field->objectName()] = field->text();
        return all;
    }

    // The fields whose texts differ from before.
    QSet<QString> changed_since(const std::map<QString, QString>& before) const {
        // Compares texts, not numbers: " 4.23" and "  4.23" count as different. The snapshot must
        // hold every field of the window, because at() throws for a missing name.
        QSet<QString> changed;
        for (const auto& [name, text] : texts())
            if (before.at(name) != text)
                changed << name;
        return changed;
    }

    std::unique_ptr<MainWindow> window;
    QStringList errors;
};

// Test names are snake_case, suites too.
using main_window = WindowTest;

// No input is sent before these checks, so they see the state that the constructor and showing the
// window leave behind.
TEST_F(main_window, opens_with_the_design_texts_and_the_focus_in_z0) {
    EXPECT_EQ(texts(), opening_texts);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "z0_txt");
    EXPECT_EQ(window->objectName(), "Halverns");
    EXPECT_EQ(window->windowTitle(), "Halvern");
    EXPECT_FALSE(window->windowIcon().isNull());
}

// Equal minimum and maximum sizes are what stop the user from resizing the window.
TEST_F(main_window, has_a_fixed_client_area_without_minimise_or_maximise) {
    EXPECT_EQ(window->size(), QSize(682, 337));
    EXPECT_EQ(window->minimumSize(), QSize(682, 337));
    EXPECT_EQ(window->maximumSize(), QSize(682, 337));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
}

// The list starts with the stop after z0_txt, where the focus is on opening, and ends with z0_txt
// itself, which shows that the chain closes.
TEST_F(main_window, tab_visits_fields_and_buttons_in_order_and_comes_back) {
    const QStringList expected{"f0_txt",       "Ls_txt",      "Cp_txt",      "Command1",
                               "Command2",     "Cp_trap_txt", "Lp_trap_txt", "Lpi_txt",
                               "Cpi_txt",      "Lt_txt",      "Ct_txt",      "Cpi_trap_txt",
                               "Lpi_trap_txt", "Ct_trap_txt", "Lt_trap_txt", "z0_txt"};
    QStringList visited;
    // Sixteen stops: fourteen fields and two buttons. Each key goes to the widget that has the
    // focus at that moment, so the walk follows the real focus and not a list of widgets.
    for (int i = 0; i < 16; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);

    // Shift+Tab reaches Qt as Key_Backtab. From z0_txt it must wrap backwards to the last stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Lt_trap_txt");
}

// With NoFocus neither Tab nor a click moves the focus to the widget, so a click on a caption
// leaves the user's field active.
TEST_F(main_window, panels_labels_and_picture_never_take_the_focus) {
    for (const char* name : {"Frame1", "Frame2", "Label1", "Label29", "Image1"}) {
        auto* widget = window->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus) << name;
    }
}

// Tries a field at the start, one inside the second panel and the last in the tab order.
TEST_F(main_window, enter_and_escape_press_nothing_and_typing_changes_only_its_field) {
    const auto before = texts();
    for (const char* name : {"z0_txt", "Ls_txt", "Lt_trap_txt"}) {
        edit(name)->setFocus();
        QTest::keyClick(edit(name), Qt::Key_Return);
        QTest::keyClick(edit(name), Qt::Key_Enter);
        QTest::keyClick(edit(name), Qt::Key_Escape);
    }
    EXPECT_TRUE(changed_since(before).isEmpty());
    // In a dialog, either property could let Enter typed in a field press the button.
    EXPECT_FALSE(button("Command1")->isDefault() || button("Command1")->autoDefault());
    EXPECT_FALSE(button("Command2")->isDefault() || button("Command2")->autoDefault());

    type_into("f0_txt", "2.4");
    EXPECT_EQ(changed_since(before), QSet<QString>{"f0_txt"});
    EXPECT_EQ(edit("f0_txt")->text(), "2.4");
    EXPECT_TRUE(errors.isEmpty());
}

// The results equal the opening values, so the numbers alone would not show that anything was
// written. The leading blanks do: an opening " 4.23" becomes "  4.23", and thus all twelve texts
// count as changed while z0_txt and f0_txt keep theirs.
TEST_F(main_window, the_elements_button_writes_exactly_the_twelve_element_texts) {
    const auto before = texts();
    click("Command2");

    std::map<QString, QString> expected = opening_texts;
    for (auto& [name, text] : expected)
        if (name != "z0_txt" && name != "f0_txt")
            text = "  " + text.trimmed();
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(changed_since(before).size(), 12);
    EXPECT_TRUE(errors.isEmpty());
}

// Taken as nH and pF, 1000 and 1 give 1 / (2π · sqrt(1e-6 · 1e-12)), about 0.159 GHz, written as
// 0.16, and sqrt(1e-6 / 1e-12) = 1000 ohms.
TEST_F(main_window, the_parameters_button_writes_only_f0_and_z0) {
    type_into("Ls_txt", "1000");
    type_into("Cp_txt", "1");
    // Taken after the typing, so that the two typed inputs do not count as changes made by the
    // click.
    const auto before = texts();
    click("Command1");

    EXPECT_EQ(changed_since(before), (QSet<QString>{"f0_txt", "z0_txt"}));
    EXPECT_EQ(edit("f0_txt")->text(), "  0.16");
    EXPECT_EQ(edit("z0_txt")->text(), "  1000.0");
    EXPECT_TRUE(errors.isEmpty());
}

// f0_txt keeps its opening 1.88, so Ls becomes 100 / (2π · 1.88), about 8.47. The opening Ls
// belongs to 50 ohms, so the new value can come only from this click.
TEST_F(main_window, space_on_a_focused_button_clicks_it) {
    type_into("z0_txt", "100");
    button("Command2")->setFocus();
    QTest::keyClick(button("Command2"), Qt::Key_Space);
    EXPECT_EQ(edit("Ls_txt")->text(), "  8.47");
}

// Enter presses a focused button as Space does, as on Windows, KDE and GNOME.
struct Key {
    // Shown when an expectation fails, to tell which of the two keys was at fault.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// Qt gives the two keys different codes, and the keypad one carries KeypadModifier. A button that
// accepted Enter only with no modifier at all would miss the second entry.
const Key enter_keys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
};

TEST_F(main_window, enter_on_a_focused_button_runs_its_calculation_once) {
    for (const Key& key : enter_keys) {
        // Each button's result shows in a field that only its own calculation writes.
        edit("z0_txt")->setText("100");
        // Set again in each round, because Command2 overwrote both fields at the end of the round
        // before.
        edit("Ls_txt")->setText("1000");
        edit("Cp_txt")->setText("1");
        button("Command1")->setFocus();
        QTest::keyClick(button("Command1"), key.key, key.modifiers);
        EXPECT_EQ(edit("f0_txt")->text(), "  0.16") << key.name;
        EXPECT_EQ(edit("z0_txt")->text(), "  1000.0") << key.name;

        // Command1 has just replaced both inputs with 1000.0 and 0.16; without new ones Ls would
        // not come to 8.47.
        edit("z0_txt")->setText("100");
        edit("f0_txt")->setText("1.88");
        // A new spy for each key, so the count starts at zero. The field's text alone could not
        // tell one click from two, since a second run would write the same result.
        QSignalSpy clicks(button("Command2"), &QPushButton::clicked);
        button("Command2")->setFocus();
        QTest::keyClick(button("Command2"), key.key, key.modifiers);
        EXPECT_EQ(edit("Ls_txt")->text(), "  8.47") << key.name;
        EXPECT_EQ(clicks.count(), 1) << key.name;
    }
    EXPECT_TRUE(errors.isEmpty());
}

// Sends the key events one by one, because QTest::keyClick would pair each press with a release.
// The first press is a real one and the next three are auto-repeats, as from a held key.
TEST_F(main_window, holding_enter_clicks_once_on_release_like_space) {
    QPushButton* command = button("Command2");
    QSignalSpy clicks(command, &QPushButton::clicked);
    command->setFocus();
    for (const bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
        QApplication::sendEvent(command, &press);
    }
    // The button stays down through the repeats and has not clicked yet; the release that follows
    // makes the single click.
    EXPECT_TRUE(command->isDown());
    EXPECT_EQ(clicks.count(), 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(command, &release);
    EXPECT_FALSE(command->isDown());
    EXPECT_EQ(clicks.count(), 1);
}

// The spies count clicks on both buttons across both keys, so a press of the wrong button shows as
// well.
TEST_F(main_window, enter_with_a_modifier_or_in_a_field_presses_nothing) {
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
    // One leading blank marks the opening text. A calculation would have written the same number
    // with two blanks, so this also proves that none ran.
    EXPECT_EQ(edit("Ls_txt")->text(), " 4.23");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(main_window, a_failing_click_reports_once_changes_nothing_and_the_next_click_works) {
    // One failing click: the field with the bad text, the calculation's other input, the button to
    // press and a part of the expected message.
    struct Case {
        QString field;
        QString text;
        QString other_field;
        QString other_text;
        QString button;
        QString says;
    };
    // Each case sets both inputs of its button, so bad text from the case before cannot cause the
    // error: the second puts z0_txt back to 50.0 after the first left it at 0.
    const Case cases[] = {
        {"z0_txt", "0", "f0_txt", " 1.88", "Command2", "Z0 \u00D7 F0 is zero"},
        {"f0_txt", "abc", "z0_txt", " 50.0", "Command2", "F0 \"abc\" is not a number"},
        {"Ls_txt", "4.23", "Cp_txt", "-1.69", "Command1", "opposite signs"},
        {"Ls_txt", "", "Cp_txt", "1.69", "Command1", "Ls is empty; type a number, like 4.23."},
    };
    for (const Case& c : cases) {
        errors.clear();
        type_into(c.field, c.text);
        type_into(c.other_field, c.other_text);
        // Taken after the inputs are typed, so an empty difference means that the failed click
        // wrote no field at all.
        const auto before = texts();
        click(c.button);
        ASSERT_EQ(errors.size(), 1) << c.says.toStdString();
        EXPECT_TRUE(errors.front().contains(c.says)) << errors.front().toStdString();
        EXPECT_TRUE(changed_since(before).isEmpty()) << c.says.toStdString();
    }
    // The last two cases left "abc" in f0_txt, so both inputs are typed again before the click
    // that must succeed.
    errors.clear();
    type_into("z0_txt", "50");
    type_into("f0_txt", "1.88");
    click("Command2");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(edit("Lpi_trap_txt")->text(), "  3.41");
}

// The product Ls · Cp is 1, which gives an F0 of 5.03, but the ratio Ls / Cp is 1e600, far above
// the largest double of about 1.8e308. So the first result is written before the second one fails.
TEST_F(main_window, a_recovery_that_fails_after_f0_keeps_the_new_f0_and_says_so) {
    type_into("Ls_txt", "1e300");
    type_into("Cp_txt", "1e-300");
    const auto before = texts();
    click("Command1");

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors.front().startsWith("F0 was calculated, but Z0 was not: Ls / Cp is too large"))
        << errors.front().toStdString();
    EXPECT_EQ(changed_since(before), QSet<QString>{"f0_txt"});
    EXPECT_EQ(edit("f0_txt")->text(), "  5.03");
    EXPECT_EQ(edit("z0_txt")->text(), " 50.0");
}

// The old window is dropped before its successor is made, so the two never exist together and the
// new one alone can be the active window.
TEST_F(main_window, the_default_report_is_a_box_titled_halvern_with_the_message) {
    // The program's own reporter, closed as soon as it opens.
    window.reset();
    window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Zero makes the product with the opening F0 zero, so the click has an error to report.
    window->findChild<QLineEdit*>("z0_txt")->setText("0");
    QString title, text;
    // Queued before the click, because the click does not return while the box is open: the timer
    // fires inside the box's own event loop. If no box opens, title and text stay empty and the
    // checks below fail.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    click("Command2");
    EXPECT_EQ(title, "Halvern");
    EXPECT_TRUE(text.startsWith("The circuit elements were not calculated")) << text.toStdString();
}

// Positions are relative to the parent widget, not to the window. Lt_trap_txt at x 352 in Frame2,
// which stands at x 200, is thus at x 552 in the window. Moving a panel moves its controls without
// changing their rows here.
TEST_F(main_window, controls_stand_where_the_form_puts_them) {
    struct Placed {
        const char* name;
        QRect pixels;
    };
    const Placed placed[] = {
        {"Frame1", {16, 16, 161, 129}},  {"Frame2", {200, 16, 465, 305}},
        {"z0_txt", {48, 30, 65, 19}},    {"Lt_trap_txt", {352, 264, 65, 19}},
        {"Command1", {40, 104, 81, 17}}, {"Command2", {48, 104, 81, 17}},
        {"Label29", {176, 24, 249, 17}}, {"Label11", {304, 72, 41, 17}},
        {"Image1", {16, 160, 175, 158}},
    };
    for (const auto& [name, pixels] : placed) {
        auto* widget = window->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->geometry(), pixels) << name;
    }
    EXPECT_EQ(window->findChild<QWidget*>("Ls_txt")->parentWidget()->objectName(), "Frame2");
    EXPECT_EQ(window->findChild<QWidget*>("Image1")->parentWidget(), window.get());
}

// Measures with each widget's own font, so a change of text, font or box size that would cut a
// caption off fails here.
TEST_F(main_window, every_caption_fits_its_box_in_the_font_it_is_drawn_in) {
    for (const auto* label : window->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString() << " \"" << label->text().toStdString() << '"';
        EXPECT_LE(metrics.height(), label->height()) << label->objectName().toStdString();
        EXPECT_TRUE(label->font().bold()) << label->objectName().toStdString();
    }
    for (const auto* box : window->findChildren<QGroupBox*>())
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->title()) +
                      form::panel_title_margin,
                  box->width());
    for (const auto* push : window->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(push->font());
        EXPECT_LE(metrics.horizontalAdvance(push->text()) + form::button_margin, push->width());
        EXPECT_LE(metrics.height(), push->height());
    }
    for (const auto* field : window->findChildren<QLineEdit*>()) {
        EXPECT_FALSE(field->font().bold());
        // Keeps four pixels of the height free of text: a field 19 pixels high takes a font of at
        // most 15.
        EXPECT_LE(QFontMetrics(field->font()).height(), field->height() - 4);
    }
}

// Checks both the palette entries that the widgets carry and, for two cases, the pixels actually
// painted, since a style may paint something other than what the palette says.
TEST_F(main_window, fonts_and_colours_follow_the_form) {
    auto* large = window->findChild<QLabel*>("Label31");
    auto* small = window->findChild<QLabel*>("Label33");
    auto* plain = window->findChild<QLabel*>("Label1");
    EXPECT_EQ(large->font().pixelSize(), 13);
    EXPECT_EQ(small->font().pixelSize(), 11);
    // Asks for the role the label draws its text with, which need not be WindowText.
    const auto text_colour = [](const QLabel* label) {
        return label->palette().color(label->foregroundRole());
    };
    EXPECT_EQ(text_colour(large), form::heading_colour);
    EXPECT_EQ(text_colour(small), form::heading_colour);
    EXPECT_EQ(text_colour(plain), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(plain->palette().color(plain->backgroundRole()),
              QApplication::palette().color(QPalette::Window));
    // Labels paint their own ground: rendered alone over magenta, no magenta shows.
    QPixmap alone(plain->size());
    // DrawChildren without DrawWindowBackground keeps render() from filling in the background on
    // the label's behalf. If the label did not fill its own, the magenta would stay visible at the
    // corner pixel.
    alone.fill(Qt::magenta);
    plain->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(alone.toImage().pixelColor(1, 1), QApplication::palette().color(QPalette::Window));

    // The panel caption is really drawn in dark blue.
    const QImage caption = window->findChild<QGroupBox*>("Frame1")->grab().toImage();
    // Looks through the top 14 rows, where the title stands, and stops at the first exact match.
    // One fully coloured pixel is enough, as smoothed glyph edges have mixed colours.
    bool dark_blue = false;
    for (int y = 0; y < 14 && !dark_blue; ++y)
        for (int x = 0; x < caption.width() && !dark_blue; ++x)
            dark_blue = caption.pixelColor(x, y) == QColor(0, 0, 192);
    EXPECT_TRUE(dark_blue);
}

TEST_F(main_window, fields_are_centred_unlimited_and_named_for_assistive_technology) {
    QSet<QString> names;
    for (const auto* field : window->findChildren<QLineEdit*>()) {
        const std::string id = field->objectName().toStdString();
        EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << id;
        // QLineEdit's default limit is 32767 characters, which would cut a long paste short
        // without a word.
        EXPECT_GE(field->maxLength(), 1'000'000) << id;
        EXPECT_FALSE(field->isReadOnly()) << id;
        EXPECT_FALSE(field->accessibleName().isEmpty()) << id;
        names << field->accessibleName();
    }
    // A set drops duplicates, so 14 names mean that no two fields are announced alike.
    EXPECT_EQ(names.size(), 14);
    EXPECT_TRUE(names.contains("Z0, ohms"));
    EXPECT_TRUE(names.contains("Trap inductor of Ct, nH"));
    // The buddy links a caption to the field it describes.
    EXPECT_EQ(window->findChild<QLabel*>("Label23")->buddy(), edit("Lpi_trap_txt"));
    EXPECT_TRUE(button("Command1")->accessibleDescription().contains("F0 and Z0"));
    EXPECT_TRUE(button("Command2")->accessibleDescription().contains("circuit elements"));
}

// Two texts are 1.88 with a million characters of padding, and must calculate as the short one
// does; the other three must fail with a single short message.
TEST_F(main_window, a_pasted_megabyte_is_kept_whole_and_read_by_a_click) {
    struct Case {
        QString text;
        bool calculates;
    };
    const Case cases[] = {
        {QString(1'000'000, '0') + "1.88", true},      // leading zeros: still 1.88
        {"1.88" + QString(1'000'000, ' '), true},      // trailing blanks
        {"1.88" + QString(1'000'000, 'x'), false},     // not a number
        {"0." + QString(1'000'000, '0') + "1", false}, // reads as 0
        {"5" + QString(1'000'000, '0'), false},        // beyond the double range
    };
    for (const auto& [text, calculates] : cases) {
        errors.clear();
        type_into("z0_txt", "50");
        paste_into("f0_txt", text);
        // Checked before the click: a shortened paste could still read as 1.88 and let the case
        // pass for the wrong reason.
        ASSERT_EQ(edit("f0_txt")->text().size(), text.size()) << "the paste was cut short";

        // A marker in a field that the calculation writes: success replaces it with 3.41, failure
        // must leave it standing.
        type_into("Lpi_trap_txt", "typed");
        click("Command2");
        EXPECT_EQ(edit("f0_txt")->text(), text);
        if (calculates) {
            EXPECT_TRUE(errors.isEmpty());
            EXPECT_EQ(edit("Lpi_trap_txt")->text(), "  3.41");
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_LT(errors.front().size(), 300) << "the message quotes a short part only";
            EXPECT_EQ(edit("Lpi_trap_txt")->text(), "typed");
        }
    }
}

// The field keeps the line break, so it is the reading of the number that has to pass over it. At
// 0.915 and 50 ohms Cp is 1 / (2π · 0.915e9 · 50), about 3.48 pF.
TEST_F(main_window, a_number_pasted_from_a_spreadsheet_with_its_line_break_calculates) {
    // A copied cell ends in CR LF on Windows, in LF elsewhere.
    for (const QString& text : {QStringLiteral("0.915\r\n"), QStringLiteral("0.915\n\n")}) {
        errors.clear();
        type_into("z0_txt", "50");
        paste_into("f0_txt", text);
        ASSERT_EQ(edit("f0_txt")->text(), text) << "the paste kept its line break";
        click("Command2");
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(edit("Cp_txt")->text(), "  3.48");
    }
    // An empty field says so, rather than quoting an empty text.
    errors.clear();
    type_into("z0_txt", "");
    click("Command2");
    ASSERT_EQ(errors.size(), 1);
    // The whole message is compared here: which calculation failed, which field caused it and an
    // example to type.
    EXPECT_EQ(errors.front(),
              "The circuit elements were not calculated: Z0 is empty; type a number, like 50.0.");
}

// The product or the quotient of the inputs leaves the range of a double in all rows but the last.
// That row must stay last, because the checks after the loop read the results it leaves in the
// fields.
TEST_F(main_window, inputs_at_the_limits_of_a_double_give_clear_errors_or_whole_texts) {
    struct Case {
        const char* z0;
        const char* f0;
        const char* says; // nullptr: calculates
    };
    // 1.88e308 exceeds the largest double. 1.88e-308 lies below the smallest normal one, about
    // 2.2e-308, yet is not zero, while 1e-400 is rounded to zero. In the fifth row the product is
    // harmless and the quotient overflows. In the last the product is 1 and the quotient 1e300,
    // which still fits.
    const Case cases[] = {
        {"1e308", "1.88", "Z0 \u00D7 F0 is too large"},
        {"1e-308", "1.88", "Z0 \u00D7 F0 is too small"},
        {"4.9e-324", "1.88", "Z0 \u00D7 F0 is too small"},
        {"1e-200", "1e-200", "Z0 \u00D7 F0 is zero"},
        {"1.7976931348623157e308", "1e-308", "Z0 / F0 is too large"},
        {"1e150", "1e-150", nullptr},
    };
    for (const auto& [z0, f0, says] : cases) {
        errors.clear();
        type_into("z0_txt", z0);
        type_into("f0_txt", f0);
        const auto before = texts();
        click("Command2");
        if (says) {
            ASSERT_EQ(errors.size(), 1) << z0 << ", " << f0;
            EXPECT_TRUE(errors.front().contains(QString::fromUtf8(says)))
                << errors.front().toStdString();
            EXPECT_TRUE(changed_since(before).isEmpty());
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        }
    }
    // Ls is about 1.59e299 nH: all 300 integer digits are written, and read back.
    const QString ls = edit("Ls_txt")->text();
    // Two blanks, 300 integer digits, then the point and two decimals.
    EXPECT_EQ(ls.size(), 2 + 300 + 3);
    EXPECT_TRUE(ls.startsWith("  15915494580"));
    // Compared as a ratio, since at this size neighbouring doubles are themselves astronomically
    // far apart. The bound allows just a few rounding steps.
    EXPECT_NEAR(ls.toDouble() / 1.5915494580678602e299, 1.0, 1e-15);

    // Feeds the long texts back in as inputs. F0 returns near 1e-150, which two decimals show as
    // 0.00, and Z0 near 1e150: two blanks, 151 digits, the point and one decimal.
    click("Command1");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(edit("f0_txt")->text(), "  0.00");
    EXPECT_EQ(edit("z0_txt")->text().size(), 2 + 151 + 2);
}

} // namespace
