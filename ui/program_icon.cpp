#include "program_icon.h"

#include "image_resource.h"

#include <QPixmap>

#include <array>

namespace halvern::ui {
namespace {

// Title bars ask for 16 to 24 pixels, task bars and window switchers for 32 to 64; a window
// manager scales the nearest. Every size is a copy at each start, and all of them go to the
// window manager, so the 22 (a title bar can shrink the 24) and the large hicolor sizes (the
// 32 drawing scaled up) stay out.
// Drawn sizes rather than the scalable drawing: Qt's SVG icon engine and parsing the drawing's
// pixel squares cost a start more than the whole window otherwise does.
constexpr std::array window_icon_sizes{16, 24, 32, 48, 64};

} // namespace

const QIcon& program_icon() {
    static const QIcon icon = [] {
        QIcon loaded;
        for (const int size : window_icon_sizes)
            loaded.addPixmap(QPixmap::fromImage(
                read_image(QStringLiteral(":/halvern/halvern-%1.image").arg(size))));
        return loaded;
    }();
    return icon;
}

} // namespace halvern::ui
