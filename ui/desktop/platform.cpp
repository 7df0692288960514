#include "ui/desktop/platform.h"

#include "ui/desktop/wayland_globals.h"

#include <QByteArray>
#include <QtGlobal>

#if HALVERN_HAVE_QT_DBUS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>
#endif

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

#if HALVERN_HAVE_QT_DBUS
// The largest scale of mutter's logical monitors, from GetCurrentState's third argument,
// a(iiduba(ssss)a{sv}).
double largest_monitor_scale(const QDBusArgument& logical_monitors) {
    double largest = 0;
    logical_monitors.beginArray();
    while (!logical_monitors.atEnd()) {
        int x = 0;
        int y = 0;
        double scale = 0;
        uint transform = 0;
        bool primary = false;
        QVariantMap properties;
        logical_monitors.beginStructure();
        logical_monitors >> x >> y >> scale >> transform >> primary;
        logical_monitors.beginArray();
        while (!logical_monitors.atEnd()) {
            QString connector, vendor, product, serial;
            logical_monitors.beginStructure();
            logical_monitors >> connector >> vendor >> product >> serial;
            logical_monitors.endStructure();
        }
        logical_monitors.endArray();
        logical_monitors >> properties;
        logical_monitors.endStructure();
        largest = std::max(largest, scale);
    }
    logical_monitors.endArray();
    return largest;
}

// mutter 43 lays monitors out in logical pixels where its framebuffer scaling is on
// (layout-mode 1): Xwayland then runs at the logical size and every X11 window's picture is
// enlarged to the monitor's scale, soft above the scale X11 clients are told
// (legacy-ui-scaling-factor, 1 there). Asked over a connection of our own, before Qt has an
// application to hand its own to; no answer (not mutter) is no.
bool mutter_enlarges_x11_windows() {
    const QString name = QStringLiteral("halvern-platform");
    bool enlarges = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Mutter.DisplayConfig"),
            QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
            QStringLiteral("org.gnome.Mutter.DisplayConfig"), QStringLiteral("GetCurrentState"));
        call.setAutoStartService(false);
        const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
        const QList<QVariant> arguments = reply.arguments();
        if (reply.type() == QDBusMessage::ReplyMessage && arguments.size() == 4) {
            QVariantMap properties;
            arguments[3].value<QDBusArgument>() >> properties;
            const double scale = largest_monitor_scale(arguments[2].value<QDBusArgument>());
            const int x11_scale =
                properties.value(QStringLiteral("legacy-ui-scaling-factor"), 1).toInt();
            enlarges =
                properties.value(QStringLiteral("layout-mode")).toUInt() == 1 && scale > x11_scale;
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return enlarges;
}
#else
// Unused where there is neither X11 nor Wayland.
[[maybe_unused]] bool mutter_enlarges_x11_windows() {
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
// flag removes, unless the compositor draws the frame itself. So take Wayland where the
// compositor frames windows (KWin), X11 where it would leave the frame to Qt (mutter, Weston)
// and X11 is there, unless the compositor enlarges X11 windows' pictures (mutter's fractional
// scaling): a title bar of Qt's is better than a soft window. An explicit QT_QPA_PLATFORM or
// -platform still decides.
void choose_platform(int argc, char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (is_set("QT_QPA_PLATFORM") || platform_named(argc, argv) || !is_set("WAYLAND_DISPLAY"))
        return;
    if (draws_frames_itself(wayland_globals()) || !is_set("DISPLAY") ||
        mutter_enlarges_x11_windows())
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
    else
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

} // namespace halvern::ui
