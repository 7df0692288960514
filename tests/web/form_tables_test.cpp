// The form's Qt-free tables against what the window takes from Qt: the web page is painted
// from the tables, so they must hold the window's own colours.
#include "ui/form/form_qt.h"
#include "ui/form/style.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

using halvern::ui::form::classic_colours;
using halvern::ui::form::qt_colour;

TEST(form_tables, classic_colours_are_the_windows_palette) {
    const QPalette& palette = halvern::ui::form::classic_palette();
    const std::pair<QPalette::ColorRole, halvern::ui::form::Rgb> roles[] = {
        {QPalette::Window, classic_colours.face},
        {QPalette::Button, classic_colours.face},
        {QPalette::WindowText, classic_colours.text},
        {QPalette::Text, classic_colours.text},
        {QPalette::ButtonText, classic_colours.text},
        {QPalette::Base, classic_colours.base},
        {QPalette::Light, classic_colours.light},
        {QPalette::Midlight, classic_colours.midlight},
        {QPalette::Dark, classic_colours.dark},
        {QPalette::Shadow, classic_colours.shadow},
        {QPalette::Highlight, classic_colours.highlight},
        {QPalette::HighlightedText, classic_colours.highlighted_text},
    };
    for (const auto& [role, rgb] : roles)
        EXPECT_EQ(palette.color(QPalette::Active, role), qt_colour(rgb)) << "role " << role;
}

} // namespace
