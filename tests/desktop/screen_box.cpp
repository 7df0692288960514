// Prints where something other than the background stands in the top-left WIDTH x HEIGHT of
// the X screen (a nested compositor's output), as "x y width height"; nothing when all is
// background. With =RRGGBB, where that colour stands instead (the window's face, on a
// background that is not flat). Rows and columns with fewer than 40 such pixels do not count,
// so that the compositor's pointer is left out.
//
// Usage: halvern_screen_box [=]RRGGBB WIDTH HEIGHT
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The first and one past the last index whose count reaches `least`.
std::pair<int, int> span_of(const std::vector<int>& counts, int least) {
    const auto reaches = [least](int count) { return count >= least; };
    const auto first = std::find_if(counts.begin(), counts.end(), reaches);
    const auto last = std::find_if(counts.rbegin(), counts.rend(), reaches).base();
    return {static_cast<int>(first - counts.begin()), static_cast<int>(last - counts.begin())};
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    bool ok = argc == 4;
    const auto number = [&](QString text, int base) {
        bool read = false;
        const uint value = text.toUInt(&read, base);
        ok = ok && read;
        return value;
    };
    const QString colour_text = ok ? QString::fromLatin1(argv[1]) : QString();
    const bool find_colour = colour_text.startsWith(QLatin1Char('='));
    const QRgb colour = 0xff000000 | number(colour_text.mid(find_colour ? 1 : 0), 16);
    const auto width = static_cast<int>(number(ok ? QString::fromLatin1(argv[2]) : QString(), 10));
    const auto height = static_cast<int>(number(ok ? QString::fromLatin1(argv[3]) : QString(), 10));
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || !screen) {
        std::fputs("usage: halvern_screen_box [=]RRGGBB WIDTH HEIGHT (with DISPLAY set)\n", stderr);
        return 2;
    }
    const QImage image =
        screen->grabWindow(0, 0, 0, width, height).toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<int> per_column(static_cast<std::size_t>(image.width()));
    std::vector<int> per_row(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] == colour) == find_colour) {
                ++per_column[static_cast<std::size_t>(x)];
                ++per_row[static_cast<std::size_t>(y)];
            }
    }
    constexpr int least = 40;
    const auto [left, right] = span_of(per_column, least);
    const auto [top, bottom] = span_of(per_row, least);
    if (left < right && top < bottom)
        std::printf("%d %d %d %d\n", left, top, right - left, bottom - top);
    return 0;
}
