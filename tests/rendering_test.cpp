// The window drawn offscreen, pixel for pixel against a committed reference image: one check
// that pins captions, alignment, colours, geometry, fonts and the picture.
//
//   rendering_test REFERENCE.png OUTPUT_DIR    compare; on a difference write the image drawn
//                                              and a diff image to OUTPUT_DIR and name both
//   rendering_test --write REFERENCE.png       remake the reference (scripts/screenshot)
//
// Run it with the pinned fonts (FONTCONFIG_FILE=tests/fonts/pinned.conf) and, for the
// double-density reference, QT_SCALE_FACTOR=2.
#include "main_window.h"
#include "style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <cstdio>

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

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvern::ui::use_classic_style();
    const QStringList args = QApplication::arguments();
    if (args.size() != 3)
        return fail("usage: rendering_test REFERENCE.png OUTPUT_DIR | --write REFERENCE.png\n");

    const QImage drawn = draw_window();
    if (drawn.isNull())
        return fail("the window was never drawn\n");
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
