#include "ui/desktop/platform.h"

#include "ui/desktop/wayland_globals.h"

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
// flag removes, unless the compositor draws the frame itself; and X11 windows on a Wayland
// desktop are drawn at one scale and stretched by the compositor, soft at 1.5 and 2. So take
// Wayland where the compositor frames windows (KWin), X11 where it would leave the frame to Qt
// (mutter, Weston) and X11 is there. An explicit QT_QPA_PLATFORM or -platform still decides.
void choose_platform(int argc, char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (is_set("QT_QPA_PLATFORM") || platform_named(argc, argv) || !is_set("WAYLAND_DISPLAY"))
        return;
    if (draws_frames_itself(wayland_globals()))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
    else if (is_set("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

} // namespace halvern::ui
