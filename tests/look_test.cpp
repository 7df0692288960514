// How the window looks, measured from its pixels: readable whatever palette the desktop sets,
// captions that fit their boxes in whatever face the machine has, and a picture that no
// installed font changes. Run under several real font configurations and platform themes
// (see tests/CMakeLists.txt); with --render-picture OUT.png it only renders the picture.
#include "tests/support/window_areas.h"
#include "tests/support/window_tests.h"
#include "ui/application.h"
#include "ui/desktop/error_box.h"
#include "ui/form/form.h"
#include "ui/form/style.h"
#include "ui/images/circuit_drawing.h"
#include "ui/images/picture.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPluginLoader>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace {

using halvern::test_support::area_in;
using halvern::test_support::bevel_inset;
using halvern::test_support::commonest_colour;
using halvern::test_support::title_area;
using halvern::ui::MainWindow;
namespace form = halvern::ui::form;
namespace circuit_drawing = halvern::ui::circuit_drawing;

// The application's palette as the platform theme left it, before the program set its own.
QPalette desktop_palette;

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Contrast of the text in an area against its ground: of the text pixel that stands out most,
// which for antialiased text is one fully inside a stroke.
double text_contrast(const QImage& image, const QRect& area) {
    const QColor ground = QColor::fromRgb(commonest_colour(image, area));
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), ground));
    return best;
}

QPalette palette_of(std::initializer_list<const char*> roles) {
    // In the order of QPalette::ColorRole, as qt6ct's colour schemes list them.
    QPalette palette;
    int role = 0;
    for (const char* colour : roles)
        palette.setColor(static_cast<QPalette::ColorRole>(role++), QColor(colour));
    return palette;
}

// qt6ct's "darker" scheme, and what Qt's GTK theme gives for Adwaita:dark.
const QPalette qt6ct_darker =
    palette_of({"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"});
const QPalette adwaita_dark =
    palette_of({"#f0f0f0", "#323232", "#4b4b4b", "#2a2a2a", "#212121", "#262626", "#f0f0f0",
                "#4b4b4b", "#f0f0f0", "#242424", "#323232", "#191919", "#308cc6", "#f0f0f0",
                "#308cc6", "#ff00ff", "#2b2b2b", "#000000", "#ffffdc", "#000000", "#80f0f0f0"});

struct NamedPalette {
    const char* name;
    const QPalette* palette; // nullptr: as the platform theme set it
};
const NamedPalette desktop_palettes[] = {
    {"the desktop's", nullptr}, {"qt6ct darker", &qt6ct_darker}, {"Adwaita dark", &adwaita_dark}};

// Sets an application palette for a while, as a desktop theme would, and puts back the one the
// program set.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette& palette) { QApplication::setPalette(palette); }
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;
    ~ApplicationPalette() { QApplication::setPalette(halvern::ui::form::classic_palette()); }
};

std::unique_ptr<MainWindow> shown_window() {
    auto window = std::make_unique<MainWindow>(
        [](QWidget*, const QString& message) { ADD_FAILURE() << message.toStdString(); });
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

QImage image_of(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Every caption, heading, label, field and button text of a window with its contrast.
std::map<std::string, double> contrasts_of(MainWindow& window) {
    const QImage image = image_of(&window);
    std::map<std::string, double> found;
    for (const auto* label : window.findChildren<QLabel*>())
        found[label->objectName().toStdString()] = text_contrast(image, area_in(*label, window));
    for (const auto* box : window.findChildren<QGroupBox*>())
        found[box->objectName().toStdString()] = text_contrast(image, title_area(*box, window));
    for (const auto* field : window.findChildren<QLineEdit*>())
        found[field->objectName().toStdString()] =
            text_contrast(image, area_in(*field, window, bevel_inset));
    for (const auto* button : window.findChildren<QPushButton*>())
        found[button->objectName().toStdString()] =
            text_contrast(image, area_in(*button, window, bevel_inset));
    return found;
}

void expect_readable(const std::map<std::string, double>& contrasts, const char* palette) {
    EXPECT_EQ(contrasts.size(), 33u + 2 + 14 + 2);
    for (const auto& [name, ratio] : contrasts)
        EXPECT_GE(ratio, 4.5) << name << " under " << palette;
}

TEST(palette, the_program_sets_its_classic_light_palette_over_the_desktop_s) {
    const QPalette& classic = halvern::ui::form::classic_palette();
    EXPECT_EQ(classic.color(QPalette::Window), QColor(212, 208, 200));
    for (const NamedPalette& desktop : desktop_palettes) {
        const ApplicationPalette dark(desktop.palette ? *desktop.palette : desktop_palette);
        halvern::ui::form::use_classic_style();
        EXPECT_EQ(QApplication::palette(), classic) << desktop.name;
    }
}

TEST(palette, a_dark_palette_set_before_or_after_the_window_leaves_it_as_it_was_drawn) {
    const QImage classic = image_of(shown_window().get());
    for (const NamedPalette& desktop : desktop_palettes) {
        const QPalette& palette = desktop.palette ? *desktop.palette : desktop_palette;
        {
            const ApplicationPalette dark(palette);
            EXPECT_TRUE(image_of(shown_window().get()) == classic) << "made under " << desktop.name;
        }
        auto window = shown_window();
        const ApplicationPalette dark(palette);
        QApplication::processEvents();
        EXPECT_TRUE(image_of(window.get()) == classic) << desktop.name << " set later";
    }
}

TEST(palette, every_text_reads_at_least_4_5_to_1_under_light_and_dark_palettes) {
    for (const NamedPalette& desktop : desktop_palettes) {
        const ApplicationPalette dark(desktop.palette ? *desktop.palette : desktop_palette);
        auto window = shown_window();
        const auto contrasts = contrasts_of(*window);
        expect_readable(contrasts, desktop.name);
        EXPECT_NEAR(contrasts.at("Label29"), 4.54, 0.05) << "the headings' teal, at its darkest";
    }
}

TEST(palette, the_warning_box_is_in_the_window_s_colours_and_reads_at_least_4_5_to_1) {
    for (const NamedPalette& desktop : desktop_palettes) {
        const ApplicationPalette dark(desktop.palette ? *desktop.palette : desktop_palette);
        auto window = shown_window();
        std::map<std::string, double> contrasts;
        bool measured = false;
        QColor ground;
        // Measures the box once it is up, then closes it; one left open fails the test through
        // the modal-box watchdog instead of hanging it.
        QTimer measure;
        measure.setInterval(20);
        QObject::connect(&measure, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || measured)
                return;
            measured = true;
            const QImage image = image_of(box);
            if (auto* text = box->findChild<QLabel*>("qt_msgbox_label")) {
                contrasts["text"] = text_contrast(image, area_in(*text, *box));
                ground = QColor::fromRgb(commonest_colour(image, area_in(*text, *box)));
            }
            for (auto* button : box->findChildren<QPushButton*>())
                contrasts["button"] = text_contrast(image, area_in(*button, *box, bevel_inset));
            box->accept();
        });
        measure.start();
        halvern::ui::show_error_box(window.get(), QStringLiteral("Z0 \"abc\" is not a number"));
        ASSERT_TRUE(measured) << desktop.name;
        ASSERT_EQ(contrasts.size(), 2u);
        for (const auto& [what, ratio] : contrasts)
            EXPECT_GE(ratio, 4.5) << what << " under " << desktop.name;
        EXPECT_EQ(ground, halvern::ui::form::classic_palette().color(QPalette::Window))
            << "the box in the window's own colours, under " << desktop.name;
    }
}

// Inclusive columns, in the parent's coordinates, of the pixels a label draws besides its
// ground; nothing if it draws none.
std::optional<std::pair<int, int>> ink_of(QLabel* label) {
    const QImage alone = image_of(label);
    const QRgb ground = label->palette().color(QPalette::Window).rgb();
    std::optional<std::pair<int, int>> ink;
    for (int x = 0; x < alone.width(); ++x)
        for (int y = 0; y < alone.height(); ++y)
            if (alone.pixel(x, y) != ground) {
                const int column = label->x() + x;
                ink = ink ? std::pair{ink->first, column} : std::pair{column, column};
                break;
            }
    return ink;
}

bool same_row(const QWidget* a, const QWidget* b) {
    return a->y() <= b->geometry().bottom() && b->y() <= a->geometry().bottom();
}

TEST(captions, each_one_is_whole_in_its_box_clear_of_and_apart_from_its_neighbours) {
    // Visible space: two blank pixel columns at least between the ink of two labels on a row.
    constexpr int gap = 2;
    auto window = shown_window();
    const auto family = QFontInfo(window->findChild<QLabel*>("Label1")->font()).family();
    std::cout << "captions in " << family.toStdString() << ", "
              << window->findChild<QLabel*>("Label1")->font().pixelSize() << " and "
              << window->findChild<QLabel*>("Label29")->font().pixelSize() << " px\n";
    QSet<QString> pairs;
    for (const auto* panel : window->findChildren<QGroupBox*>()) {
        const auto labels = panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        std::map<const QLabel*, std::pair<int, int>> inks;
        for (QLabel* label : labels) {
            const auto ink = ink_of(label);
            ASSERT_TRUE(ink) << label->objectName().toStdString() << " shows nothing";
            // Whole: a glyph cut at the box's edge would leave ink on that edge; a right-aligned
            // caption may touch it only with a straight stroke, as "=" does.
            EXPECT_GE(ink->first, label->x()) << label->objectName().toStdString();
            EXPECT_LE(ink->second, label->geometry().right()) << label->objectName().toStdString();
            inks[label] = *ink;
        }
        // Children later in the list are drawn over earlier ones, opaque ground and all.
        for (qsizetype i = 0; i < labels.size(); ++i)
            for (qsizetype j = i + 1; j < labels.size(); ++j) {
                const QLabel* below = labels[i];
                const QLabel* above = labels[j];
                if (!same_row(below, above))
                    continue;
                pairs << below->objectName() + '+' + above->objectName();
                const std::string names = below->objectName().toStdString() + " \"" +
                                          below->text().toStdString() + "\", " +
                                          above->objectName().toStdString() + " \"" +
                                          above->text().toStdString() + '"';
                const auto [ink_below, ink_above] = std::pair{inks[below], inks[above]};
                EXPECT_TRUE(ink_below.second < above->x() ||
                            ink_below.first > above->geometry().right())
                    << names << ": partly hidden under its neighbour";
                const auto& [first, second] = ink_below.first < ink_above.first
                                                  ? std::pair{ink_below, ink_above}
                                                  : std::pair{ink_above, ink_below};
                EXPECT_GE(second.first - first.second - 1, gap) << names << " run together";
            }
    }
    // Among them the pairs whose boxes overlap, where a wide face runs a unit into the next label.
    for (const char* pair : {"Label8+Label9", "Label10+Label11", "Label22+Label23",
                             "Label26+Label27", "Label18+Label21", "Label20+Label25"})
        EXPECT_TRUE(pairs.contains(pair)) << pair;
}

TEST(captions, the_form_s_own_face_keeps_its_designed_sizes) {
    // Set by the run under a pinned font configuration: which face it must find, and for
    // Liberation Sans (MS Sans Serif's widths) the designed 11 and 13 px.
    const QString expected = qEnvironmentVariable("HALVERN_EXPECT_FACE");
    if (expected.isEmpty())
        GTEST_SKIP() << "no pinned font configuration";
    auto window = shown_window();
    const QFont label = window->findChild<QLabel*>("Label8")->font();
    const QFont heading = window->findChild<QLabel*>("Label29")->font();
    EXPECT_EQ(QFontInfo(label).family(), expected);
    if (expected == "Liberation Sans") {
        EXPECT_EQ(label.pixelSize(), form::font_pixels);
        EXPECT_EQ(heading.pixelSize(), form::large_heading_font_pixels);
        EXPECT_EQ(window->findChild<QLineEdit*>("z0_txt")->font().pixelSize(), form::font_pixels);
    } else {
        EXPECT_LT(label.pixelSize(), form::font_pixels) << "a wider face than the form's";
        EXPECT_GT(heading.pixelSize(), label.pixelSize());
    }
    EXPECT_EQ(window->findChild<QGroupBox*>("Frame2")->font(), label);
    EXPECT_EQ(window->findChild<QPushButton*>("Command1")->font(), label);
}

// The picture widget as it paints itself on a device of that pixel ratio.
QImage picture_at(qreal ratio) {
    halvern::ui::Picture picture(nullptr);
    picture.resize(circuit_drawing::width, circuit_drawing::height);
    QImage image((QSizeF(picture.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    picture.render(&image);
    return image;
}

TEST(picture, draws_the_same_under_every_font_configuration) {
    const QImage here = picture_at(1);
    // Blue labels: the outlines are there.
    int blue = 0;
    for (int y = 0; y < here.height(); ++y)
        for (int x = 0; x < here.width(); ++x)
            blue += here.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(blue, 50);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* config : {HALVERN_FONTS_PINNED, HALVERN_FONTS_NO_LIBERATION}) {
        const QString out = dir.filePath(QFileInfo(config).baseName() + ".png");
        QProcess render;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FONTCONFIG_FILE", config);
        render.setProcessEnvironment(environment);
        render.start(QCoreApplication::applicationFilePath(), {"--render-picture", out});
        ASSERT_TRUE(render.waitForFinished(30'000)) << config;
        ASSERT_EQ(render.exitCode(), 0) << config;
        EXPECT_TRUE(QImage(out).convertToFormat(QImage::Format_RGB32) == here)
            << "drawn differently under " << config;
    }
}

// Drawn at the screen's own scale, not a bitmap enlarged: at every ratio the top wire, one
// pixel wide from y 22 to 23, darkens only the device rows it covers, as much as it covers
// them (r device pixels in all), solid black where it covers a row wholly.
TEST(picture, is_crisp_at_every_ratio_from_one_to_three) {
    const QColor ground(circuit_drawing::ground[0], circuit_drawing::ground[1],
                        circuit_drawing::ground[2]);
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const QImage image = picture_at(ratio);
        const int x = qRound(25 * ratio);
        const double top = 22 * ratio, bottom = 23 * ratio;
        const int first = static_cast<int>(std::floor(top));
        const int past = static_cast<int>(std::ceil(bottom));
        EXPECT_EQ(image.pixelColor(x, first - 1), ground) << "ratio " << ratio;
        EXPECT_EQ(image.pixelColor(x, past), ground) << "ratio " << ratio;
        double darkness = 0;
        for (int y = first; y < past; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            darkness += 1 - pixel.greenF() / ground.greenF();
            if (y >= top && y + 1 <= bottom) {
                EXPECT_EQ(pixel, QColor(Qt::black)) << "ratio " << ratio << ", row " << y;
            }
        }
        EXPECT_NEAR(darkness, ratio, 0.05) << "ratio " << ratio;
    }
}

QJsonArray keys_of(const QPluginLoader& plugin) {
    return plugin.metaData()
        .value(QStringLiteral("MetaData"))
        .toObject()
        .value(QStringLiteral("Keys"))
        .toArray();
}

// The names of the platform theme plug-ins loaded into this process, as Qt knows them
// (QT_QPA_PLATFORMTHEME's values): the keys in each loaded plug-in's metadata.
QStringList loaded_platform_themes() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> files;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/platformthemes/"))
            files << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    QStringList names;
    for (const QString& file : files)
        for (const auto key : keys_of(QPluginLoader(file)))
            names << key.toString();
    return names;
}

// Under a dark desktop theme (HALVERN_DARK_THEME names its plug-in) the palette tests prove
// something only if that theme was loaded and offered a dark palette; why not, if it was not.
QString dark_theme_not_in_force() {
    const QString theme = qEnvironmentVariable("HALVERN_DARK_THEME");
    if (theme.isEmpty())
        return {};
    const QStringList loaded = loaded_platform_themes();
    if (!loaded.contains(theme))
        return QStringLiteral("the platform theme %1 was not loaded (loaded: %2)")
            .arg(theme, loaded.isEmpty() ? QStringLiteral("none") : loaded.join(", "));
    const QColor window = desktop_palette.color(QPalette::Window);
    if (window.lightnessF() >= 0.5)
        return QStringLiteral("the platform theme %1 offers a light window colour, %2")
            .arg(theme, window.name());
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    return halvern::test_support::run_window_tests(argc, argv, [&]() -> std::optional<int> {
        if (argc == 3 && QByteArray(argv[1]) == "--render-picture")
            return picture_at(1).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
        desktop_palette = QApplication::palette();
        if (const QString reason = dark_theme_not_in_force(); !reason.isEmpty()) {
            std::cerr << "no dark desktop theme to test under: " << reason.toStdString() << '\n';
            return 1;
        }
        // A steady caret, so that two pictures of one window are alike.
        QApplication::setCursorFlashTime(0);
        return std::nullopt;
    });
}
