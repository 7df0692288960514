#include "form_fonts.h"
#include "frame_placement.h"
#include "main_window.h"
#include "style.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace {

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Without a display Qt aborts with a long message about platform plugins; say it plainly.
bool display_missing() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("QT_QPA_PLATFORM");
#else
    return false;
#endif
}

// Qt 6.4 draws its own title bar on Wayland, with minimise and maximise buttons that no window
// flag removes, and a compositor ends the connection of a fixed-size window that it has
// maximised. Under X11 (XWayland on a Wayland desktop) the window manager keeps the window as
// it is, so take X11 where both are there, and Wayland only where X11 cannot be opened. An
// explicit QT_QPA_PLATFORM or -platform still decides.
void prefer_x11_to_wayland() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (is_set("DISPLAY") && is_set("WAYLAND_DISPLAY") && !is_set("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    if (display_missing()) {
        std::fputs("halvern: there is no display to open the window on "
                   "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n",
                   stderr);
        return 1;
    }
    prefer_x11_to_wayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvern"));
    QApplication::setDesktopFileName(QStringLiteral("org.halvern.Halvern"));
    halvern::ui::use_classic_style();
    halvern::ui::use_form_fonts();

    halvern::ui::MainWindow window;
    QApplication::setWindowIcon(window.windowIcon());
    if (const QScreen* screen = window.screen())
        halvern::ui::show_centred(window, screen->availableGeometry().center());
    else
        window.show();
    return QApplication::exec();
}
