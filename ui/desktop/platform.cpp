#include "ui/desktop/platform.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>

namespace halvern::ui {
namespace {

// Unused where there is neither X11 nor Wayland.
[[maybe_unused]] bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// A platform named on the command line, as Qt reads it: "-platform NAME" or "--platform NAME".
bool platform_named(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}
#endif

} // namespace

// Without a display Qt aborts with a long message about platform plugins; say it plainly. A
// platform chosen by name (offscreen, say) needs none, or reports its own failure.
bool display_missing(int argc, char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("QT_QPA_PLATFORM") &&
           !platform_named(argc, argv);
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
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

} // namespace halvern::ui
