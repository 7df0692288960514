// What the program sets up at start besides the window: the application font after
// use_form_fonts() (the form's regular face for everything the window builds, the platform's for
// message boxes and menus), the window icon, and what drawing the picture loads. In a program of
// its own, since it changes the application's fonts for good.
#include "form_fonts.h"
#include "main_window.h"
#include "program_icon.h"
#include "style.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using halvern::ui::form_fonts;

QFont platform_font;

bool same_face(const QFont& a, const QFont& b) {
    const QFontInfo x(a), y(b);
    return x.family() == y.family() && x.pixelSize() == y.pixelSize() && x.bold() == y.bold();
}

TEST(FormFonts, WidgetsWithoutAFontOfTheirOwnTakeTheFormsRegularFont) {
    QLineEdit edit;
    edit.ensurePolished();
    EXPECT_TRUE(same_face(edit.font(), form_fonts().regular)) << qPrintable(edit.font().toString());
}

TEST(FormFonts, MessageBoxesAndMenusKeepThePlatformsFont) {
    // Told apart only where the two differ, as they do with the pinned fonts (DejaVu Sans).
    ASSERT_FALSE(same_face(platform_font, form_fonts().regular));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Halvern"), QStringLiteral("text"));
    QMenu menu;
    // A class's own font reaches a widget when it is polished, as it is before it shows.
    box.ensurePolished();
    menu.ensurePolished();
    EXPECT_TRUE(same_face(box.font(), platform_font));
    EXPECT_TRUE(same_face(menu.font(), platform_font));
    const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(same_face(text->font(), platform_font)) << qPrintable(text->font().toString());
}

TEST(ProgramIcon, EveryDrawnSizeFromSixteenToSixtyFourIsThere) {
    const QList<QSize> sizes = halvern::ui::program_icon().availableSizes();
    for (const int size : {16, 24, 32, 48, 64})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

#ifdef Q_OS_LINUX
QByteArray mapped_files() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Asked to guess a file's format, Qt loads every image-format plugin (and for an SVG icon the
// SVG icon engine) at each start; the icon must be read without them.
TEST(ProgramIcon, LoadsNoImagePlugin) {
    halvern::ui::program_icon();
    const QByteArray mapped = mapped_files();
    ASSERT_FALSE(mapped.isEmpty());
    EXPECT_FALSE(mapped.contains("/imageformats/")) << mapped.constData();
    EXPECT_FALSE(mapped.contains("/iconengines/"));
}

// At a whole device pixel ratio the picture is the build's rendering: drawing the window
// loads no SVG code at all.
TEST(Picture, AtOneXIsDrawnWithoutAnSvgRenderer) {
    halvern::ui::MainWindow window([](QWidget*, const QString&) {});
    ASSERT_FALSE(window.grab().isNull());
    const QByteArray mapped = mapped_files();
    EXPECT_FALSE(mapped.contains("libQt6Svg")) << mapped.constData();
    EXPECT_FALSE(mapped.contains("/imageformats/"));
}
#endif

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform_font = QApplication::font();
    halvern::ui::use_classic_style();
    halvern::ui::use_form_fonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
