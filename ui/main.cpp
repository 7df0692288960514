#include "ui/application.h"
#include "ui/desktop/frame_placement.h"
#include "ui/desktop/platform.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (halvern::ui::display_missing(argc, argv)) {
        std::fputs("halvern: there is no display to open the window on "
                   "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n",
                   stderr);
        return 1;
    }
    halvern::ui::choose_platform(argc, argv);
    QApplication app(argc, argv);
    halvern::ui::prepare_application();

    halvern::ui::MainWindow window;
    if (const QScreen* screen = window.screen())
        halvern::ui::show_centred(window, screen->availableGeometry().center());
    else
        window.show();
    return QApplication::exec();
}
