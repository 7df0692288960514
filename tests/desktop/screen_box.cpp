// Prints where something other than the background stands on the X screen, as
// "x y width height" (nothing when the screen is all background). Rows and columns with
// fewer than 40 such pixels do not count, so that a compositor's pointer is left out.
//
// Usage: halvern_screen_box RRGGBB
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
    bool ok = false;
    const QRgb background =
        argc == 2 ? 0xff000000 | QString::fromLatin1(argv[1]).toUInt(&ok, 16) : 0;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || !screen) {
        std::fputs("usage: halvern_screen_box RRGGBB (with DISPLAY set)\n", stderr);
        return 2;
    }
    const QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<int> per_column(static_cast<std::size_t>(image.width()));
    std::vector<int> per_row(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != background) {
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
