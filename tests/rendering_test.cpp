// The window drawn offscreen, pixel for pixel against a committed reference image: one check
// that pins captions, alignment, colours, geometry, fonts and the picture. At a ratio with no
// reference of its own, every caption, field text, panel title and the picture must stand
// where the 1x reference has it, scaled.
//
//   rendering_test REFERENCE.png OUTPUT_DIR    compare; on a difference write the image drawn
//                                              and a diff image to OUTPUT_DIR and name both
//   rendering_test --in-place REFERENCE_1X.png OUTPUT_DIR
//                                              compare each control's place; on a difference
//                                              write the image drawn to OUTPUT_DIR
//   rendering_test --write REFERENCE.png       remake the reference (scripts/screenshot)
//
// Run it with the pinned fonts (FONTCONFIG_FILE=tests/fonts/pinned.conf) and the ratio in
// QT_SCALE_FACTOR (2 for the double-density reference).
#include "tests/support/window_areas.h"
#include "tests/support/window_tests.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

// Drawn without being shown: an inactive window draws no caret, whose blinking would make
// every picture a different one.
QImage draw_window() {
    halvern::ui::MainWindow window([](QWidget*, const QString&) {});
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Differing pixels in red over a faded copy of the reference.
QImage difference(const QImage& reference, const QImage& drawn, qsizetype& differing) {
    QImage diff(reference.size(), QImage::Format_RGB32);
    differing = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb want = reference.pixel(x, y);
            if (want != drawn.pixel(x, y)) {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                const int grey = 192 + qGray(want) / 4;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    }
    return diff;
}

int fail(const char* format, const QString& a = {}, const QString& b = {}) {
    std::fprintf(stderr, format, qPrintable(a), qPrintable(b));
    return 1;
}

// A colour that stands out from the ground it is drawn on.
using IsInk = std::function<bool(QRgb colour, QRgb ground)>;

bool differs(QRgb colour, QRgb ground) {
    return colour != ground;
}

// A panel title's dark blue, even where antialiasing mixes it with the ground, and not the grey
// and white frame line that runs through the title's row.
bool bluish(QRgb colour, QRgb) {
    return qBlue(colour) - qRed(colour) > 48;
}

// Where the ink stands in an area of an image, on the area's commonest colour.
std::optional<QRect> ink_in(const QImage& image, const QRect& area, const IsInk& is_ink) {
    const QRgb ground = halvern::test_support::commonest_colour(image, area);
    std::optional<QRect> ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (is_ink(image.pixel(x, y), ground))
                ink = ink ? ink->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    return ink;
}

// A control's area and what counts as ink there, in the window's logical pixels.
struct Place {
    QString name;
    QRect area;
    IsInk is_ink = differs;
};

std::vector<Place> places_in(const QWidget& window) {
    using halvern::test_support::area_in;
    using halvern::test_support::bevel_inset;
    std::vector<Place> places;
    for (const auto* label : window.findChildren<QLabel*>())
        places.push_back({label->objectName(), area_in(*label, window)});
    for (const auto* field : window.findChildren<QLineEdit*>())
        places.push_back({field->objectName(), area_in(*field, window, bevel_inset)});
    for (const auto* button : window.findChildren<QPushButton*>())
        places.push_back({button->objectName(), area_in(*button, window, bevel_inset)});
    for (const auto* panel : window.findChildren<QGroupBox*>())
        places.push_back({panel->objectName() + " title",
                          halvern::test_support::title_area(*panel, window), bluish});
    if (const auto* picture = window.findChild<QWidget*>(QStringLiteral("Image1")))
        places.push_back({picture->objectName(), area_in(*picture, window)});
    return places;
}

// The device pixels wholly inside a logical area.
QRect device_area(const QRect& area, qreal ratio) {
    const auto inward = [ratio](int at, bool up) {
        const double device = at * ratio;
        return static_cast<int>(up ? std::ceil(device) : std::floor(device));
    };
    return QRect(QPoint(inward(area.left(), true), inward(area.top(), true)),
                 QPoint(inward(area.left() + area.width(), false) - 1,
                        inward(area.top() + area.height(), false) - 1));
}

// What is not where the 1x reference has it, scaled: within one of its pixels and half a
// device pixel, for fonts hinted at another size.
QStringList out_of_place(const QWidget& window, const QImage& drawn, const QImage& one,
                         qreal ratio) {
    QStringList wrong;
    if (drawn.size() != (QSizeF(one.size()) * ratio).toSize())
        wrong << QStringLiteral("the window is %1 x %2 pixels")
                     .arg(drawn.width())
                     .arg(drawn.height());
    const double tolerance = ratio + 0.5;
    const auto text = [](const QRectF& box) {
        return QStringLiteral("(%1, %2) to (%3, %4)")
            .arg(box.left())
            .arg(box.top())
            .arg(box.right())
            .arg(box.bottom());
    };
    for (const Place& place : places_in(window)) {
        const auto want = ink_in(one, place.area, place.is_ink);
        const auto got = ink_in(drawn, device_area(place.area, ratio), place.is_ink);
        if (!want) {
            wrong << place.name + QStringLiteral(" shows nothing in the 1x reference");
            continue;
        }
        if (!got) {
            wrong << place.name + QStringLiteral(" draws nothing");
            continue;
        }
        // Edges, the right and bottom ones past the last pixel.
        const QRectF expected(QPointF(want->topLeft()) * ratio,
                              QPointF(want->bottomRight() + QPoint(1, 1)) * ratio);
        const QRectF found(got->topLeft(), got->bottomRight() + QPoint(1, 1));
        const double off = std::max({std::abs(found.left() - expected.left()),
                                     std::abs(found.top() - expected.top()),
                                     std::abs(found.right() - expected.right()),
                                     std::abs(found.bottom() - expected.bottom())});
        if (off > tolerance)
            wrong << QStringLiteral("%1 is drawn from %2, the 1x reference scaled has it from %3")
                         .arg(place.name, text(found), text(expected));
    }
    return wrong;
}

// --in-place REFERENCE_1X.png OUTPUT_DIR
int compare_places(const QImage& drawn, const QString& reference_path, const QString& out) {
    const halvern::ui::MainWindow window([](QWidget*, const QString&) {});
    const QImage one = QImage(reference_path).convertToFormat(QImage::Format_RGB32);
    if (one.isNull())
        return fail("cannot read the reference %s\n", reference_path);
    const qreal ratio = window.devicePixelRatioF();
    const QStringList wrong = out_of_place(window, drawn, one, ratio);
    if (wrong.isEmpty()) {
        std::printf("every control in its place at %gx\n", ratio);
        return 0;
    }
    QDir().mkpath(out);
    const QString drawn_path = QStringLiteral("%1/at-%2x-drawn.png").arg(out).arg(ratio);
    drawn.save(drawn_path);
    for (const QString& what : wrong)
        std::fprintf(stderr, "at %gx: %s\n", ratio, qPrintable(what));
    return fail("drawn: %s\n", drawn_path);
}

} // namespace

int main(int argc, char* argv[]) {
    halvern::test_support::choose_offscreen_unless_named();
    QApplication app(argc, argv);
    halvern::ui::prepare_application();
    const QStringList args = QApplication::arguments();
    const bool in_place = args.size() == 4 && args[1] == "--in-place";
    if (args.size() != 3 && !in_place)
        return fail("usage: rendering_test REFERENCE.png OUTPUT_DIR | --in-place "
                    "REFERENCE_1X.png OUTPUT_DIR | --write REFERENCE.png\n");

    const QImage drawn = draw_window();
    if (drawn.isNull())
        return fail("the window was never drawn\n");
    if (in_place)
        return compare_places(drawn, args[2], args[3]);
    if (args[1] == "--write") {
        if (!drawn.save(args[2]))
            return fail("could not write %s\n", args[2]);
        std::printf("%s\n", qPrintable(args[2]));
        return 0;
    }

    const QString reference_path = args[1];
    const QImage reference = QImage(reference_path).convertToFormat(QImage::Format_RGB32);
    if (reference.isNull())
        return fail("cannot read the reference %s\n", reference_path);
    QDir().mkpath(args[2]);
    const QString stem = args[2] + '/' + QFileInfo(reference_path).completeBaseName();
    const QString drawn_path = stem + "-drawn.png";
    const QString diff_path = stem + "-diff.png";
    if (drawn.size() != reference.size()) {
        drawn.save(drawn_path);
        return fail("the window is drawn at another size than the reference; drawn: %s\n",
                    drawn_path);
    }
    qsizetype differing = 0;
    const QImage diff = difference(reference, drawn, differing);
    if (differing == 0)
        return 0;
    drawn.save(drawn_path);
    diff.save(diff_path);
    std::fprintf(stderr, "%lld pixels differ from %s\n", static_cast<long long>(differing),
                 qPrintable(reference_path));
    return fail("drawn: %s\ndifference: %s\n(scripts/screenshot remakes the references when "
                "the look changes on purpose)\n",
                drawn_path, diff_path);
}
