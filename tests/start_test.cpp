// What the program sets up at start besides the window: the application font after
// prepare_application() (the form's regular face for everything the window builds, the
// platform's for message boxes and menus), the window icon, and what drawing the picture loads.
// In a program of its own, since it changes the application's fonts for good.
#include "tests/support/window_tests.h"
#include "ui/application.h"
#include "ui/form/form_fonts.h"
#include "ui/images/icon_drawings.h"
#include "ui/images/program_icon.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

namespace form = halvern::ui::form;

QFont platform_font;

bool same_face(const QFont& a, const QFont& b) {
    const QFontInfo x(a), y(b);
    return x.family() == y.family() && x.pixelSize() == y.pixelSize() && x.bold() == y.bold();
}

TEST(form_fonts, widgets_without_a_font_of_their_own_take_the_form_s_regular_font) {
    QLineEdit edit;
    edit.ensurePolished();
    EXPECT_TRUE(same_face(edit.font(), form::fonts().regular))
        << qPrintable(edit.font().toString());
}

TEST(form_fonts, message_boxes_and_menus_keep_the_platform_s_font) {
    // Told apart only where the two differ, as they do with the pinned fonts (DejaVu Sans).
    ASSERT_FALSE(same_face(platform_font, form::fonts().regular));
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

TEST(program_icon, every_drawn_size_from_16_to_64_is_there) {
    const QList<QSize> sizes = halvern::ui::program_icon().availableSizes();
    EXPECT_EQ(sizes.size(), halvern::ui::icon_drawings::window_sizes.size());
    for (const auto& drawing : halvern::ui::icon_drawings::window_sizes)
        EXPECT_TRUE(sizes.contains(QSize(drawing.size, drawing.size))) << drawing.size;
}

// The 32-pixel drawing as the window shows it: a grey tile outlined in black with a shadow
// right and below, an azure pi network with blue terminals, and nothing outside the drawing.
TEST(program_icon, is_the_tile_with_its_pi_network) {
    const QImage icon = halvern::ui::program_icon()
                            .pixmap(QSize(32, 32))
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const struct {
        QPoint at;
        QColor colour;
    } pixels[] = {
        {{0, 0}, Qt::black},
        {{27, 27}, Qt::black},
        {{2, 2}, QColor(196, 196, 196)},
        {{29, 29}, QColor(128, 128, 128)},
        {{31, 0}, Qt::transparent},
        {{0, 31}, Qt::transparent},
    };
    for (const auto& [at, colour] : pixels)
        EXPECT_EQ(icon.pixelColor(at), colour) << at.x() << ", " << at.y();
    int azure = 0, blue = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            azure += icon.pixelColor(x, y) == QColor(0, 128, 255);
            blue += icon.pixelColor(x, y) == QColor(0, 0, 255);
        }
    EXPECT_GT(azure, 40);   // two capacitors, their grounds, the coil and the wires
    EXPECT_EQ(blue, 2 * 9); // two plus signs of five and five pixels, sharing the middle
}

#ifdef Q_OS_LINUX
QByteArray mapped_files() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Asked to guess a file's format, Qt loads every image-format plugin (and for an SVG icon the
// SVG icon engine) at each start; the icon must be read without them.
TEST(start_loads, no_image_plugin_for_the_icon) {
    halvern::ui::program_icon();
    const QByteArray mapped = mapped_files();
    ASSERT_FALSE(mapped.isEmpty());
    EXPECT_FALSE(mapped.contains("/imageformats/")) << mapped.constData();
    EXPECT_FALSE(mapped.contains("/iconengines/"));
}

// The picture is painted from its own vector data: drawing the window loads no SVG code and no
// image plug-in.
TEST(start_loads, no_svg_renderer_or_image_plugin_for_the_picture) {
    halvern::ui::MainWindow window([](QWidget*, const QString&) {});
    ASSERT_FALSE(window.grab().isNull());
    const QByteArray mapped = mapped_files();
    EXPECT_FALSE(mapped.contains("libQt6Svg")) << mapped.constData();
    EXPECT_FALSE(mapped.contains("/imageformats/"));
}
#endif

} // namespace

int main(int argc, char* argv[]) {
    return halvern::test_support::run_window_tests(argc, argv, [] {
        platform_font = QApplication::font();
        return std::nullopt;
    });
}
