#include "ui/desktop/frame_placement.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#ifdef Q_OS_WIN
#include "ui/desktop/windows_frame.h"
#endif

#if HALVERN_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#endif

namespace halvern::ui {
namespace {

#if HALVERN_HAVE_XCB
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t name, xcb_atom_t type, std::uint32_t words) {
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, words), nullptr));
}

template <typename T>
std::span<const T> values(const xcb_get_property_reply_t& reply) {
    if (reply.format != 32)
        return {};
    return {static_cast<const T*>(xcb_get_property_value(&reply)),
            static_cast<std::size_t>(xcb_get_property_value_length(&reply)) / sizeof(T)};
}

bool window_manager_supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint) {
    const auto supported =
        property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!supported)
        return false;
    for (const xcb_atom_t each : values<xcb_atom_t>(*supported))
        if (each == hint)
            return true;
    return false;
}

std::optional<QMargins> frame_extents(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t extents) {
    const auto reply = property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply)
        return {};
    const auto sides = values<std::uint32_t>(*reply);
    if (sides.size() != 4)
        return {};
    // left, right, top, bottom
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                    static_cast<int>(sides[1]), static_cast<int>(sides[3]));
}

xcb_window_t root_of(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The window manager answers by setting the property, within a millisecond unless the machine
// is busy.
std::optional<QMargins> wait_for_frame_extents(xcb_connection_t* connection, xcb_window_t window,
                                               xcb_atom_t extents,
                                               std::chrono::milliseconds patience) {
    using namespace std::chrono_literals;
    const auto give_up = std::chrono::steady_clock::now() + patience;
    do {
        if (const auto frame = frame_extents(connection, window, extents))
            return *frame;
        std::this_thread::sleep_for(100us);
    } while (std::chrono::steady_clock::now() < give_up);
    return std::nullopt;
}

std::optional<QMargins> x11_expected_frame(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = root_of(connection, window);
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !window_manager_supports(connection, root, request))
        return std::nullopt;
    // A window that the window manager has framed already.
    if (const auto frame = frame_extents(connection, window, extents))
        return *frame;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // One that claims the request and never answers costs the start a fifth of a second.
    return wait_for_frame_extents(connection, window, extents, std::chrono::milliseconds(200));
}

bool viewable(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The frame of a window just shown, once the window manager has framed and mapped it. Its
// answer to the request may have been wrong (mutter 43 with 2x title bars answers a top of 92
// and draws 74) or late (a busy machine), and KWin 5.27 answers none: it neither lists
// _NET_REQUEST_FRAME_EXTENTS as supported nor answers it, and sets _NET_FRAME_EXTENTS as it
// takes the window on.
std::optional<QMargins> x11_frame_once_mapped(xcb_connection_t* connection, xcb_window_t window) {
    using namespace std::chrono_literals;
    const xcb_window_t root = root_of(connection, window);
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !window_manager_supports(connection, root, extents))
        return std::nullopt;
    const auto give_up = std::chrono::steady_clock::now() + 1s;
    while (!viewable(connection, window) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(100us);
    return wait_for_frame_extents(connection, window, extents,
                                  std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               give_up - std::chrono::steady_clock::now()),
                                           std::chrono::milliseconds(0)));
}

// _NET_FRAME_EXTENTS are in the X server's pixels, device pixels where Qt scales (Xft.dpi 192
// is a ratio of 2); geometry is logical. Converted here, where they are read.
QMargins logical(QMargins device, qreal ratio) {
    const auto side = [ratio](int pixels) { return qRound(pixels / ratio); };
    return {side(device.left()), side(device.top()), side(device.right()), side(device.bottom())};
}

std::optional<QMargins> logical(std::optional<QMargins> device, const QWidget& window) {
    if (!device)
        return std::nullopt;
    return logical(*device, window.devicePixelRatioF());
}

xcb_connection_t* x11_connection() {
    // The offscreen platform answers to the X11 interface too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11)
        return nullptr;
    return x11->connection();
}
#endif

} // namespace

std::optional<QMargins> expected_frame(QWidget& window) {
#if HALVERN_HAVE_XCB
    if (xcb_connection_t* connection = x11_connection())
        return logical(x11_expected_frame(connection, static_cast<xcb_window_t>(window.winId())),
                       window);
#elif defined(Q_OS_WIN)
    return windows_frame(window);
#else
    Q_UNUSED(window);
#endif
    return std::nullopt;
}

QRect frame_geometry(QWidget& window) {
    if (const auto frame = expected_frame(window))
        return window.geometry().marginsAdded(*frame);
    return window.frameGeometry();
}

namespace {

void place_client_area(QWidget& window, QPoint centre, QMargins frame) {
    QRect outer(QPoint(), window.size().grownBy(frame));
    outer.moveCenter(centre);
    // The client area's place: a window manager that knows the frame puts it round it.
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

} // namespace

QMargins centre_frame_on(QWidget& window, QPoint centre, QMargins fallback) {
    const QMargins frame = expected_frame(window).value_or(fallback);
    place_client_area(window, centre, frame);
    return frame;
}

void centre_again_once_framed(QWidget& window, QPoint centre, QMargins placed_by) {
#if HALVERN_HAVE_XCB
    if (xcb_connection_t* connection = x11_connection())
        if (const auto drawn = logical(
                x11_frame_once_mapped(connection, static_cast<xcb_window_t>(window.winId())),
                window);
            drawn && *drawn != placed_by)
            place_client_area(window, centre, *drawn);
#else
    Q_UNUSED(window);
    Q_UNUSED(centre);
    Q_UNUSED(placed_by);
#endif
}

QScreen* working_screen(const QWidget& window) {
    // On Wayland the compositor places windows, and Qt knows no pointer before a window has it.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
            return screen;
    return window.screen();
}

namespace {

#if HALVERN_HAVE_XCB
// Gives a shown window its size at a new device-pixel ratio (Xft/DPI changed over XSETTINGS, as
// GNOME's settings daemon does), which Qt 6.4 leaves to it: it keeps the native window's corner
// and size, the form drawn at the new ratio and cut off. Its frame stays centred where it was
// put; once the user has moved it, its top-left corner stays. Places are kept in device pixels
// from the screen's top-left corner, which Qt leaves where it is.
class CentreKeeper final : public QObject {
public:
    CentreKeeper(QWidget& window, QPoint centre)
        : QObject(&window), window_(window), screen_(window.screen()),
          ratio_(window.devicePixelRatioF()), centre_(to_device(centre)),
          client_(to_device(window.geometry().topLeft())), now_(client_) {
        window_.installEventFilter(this);
        if (screen_)
            connect(screen_, &QScreen::logicalDotsPerInchChanged, this, &CentreKeeper::check_soon);
    }

protected:
    // Qt tells a move in logical pixels at the ratio of its moment, and keeps the window's
    // logical place through a change of ratio until the next one: the place is read here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Move) {
            now_ = to_device(window_.geometry().topLeft());
            if (window_.devicePixelRatioF() != ratio_)
                check_soon();
        }
        return false;
    }

private:
    QPointF to_device(QPointF logical) const {
        return (logical - screen_->geometry().topLeft()) * window_.devicePixelRatioF();
    }
    QPoint to_logical(QPointF device) const {
        return screen_->geometry().topLeft() + (device / window_.devicePixelRatioF()).toPoint();
    }
    // Once Qt has given the window its new size.
    void check_soon() { QTimer::singleShot(0, this, &CentreKeeper::check); }
    void check() {
        if (!screen_ || window_.devicePixelRatioF() == ratio_)
            return;
        // Moved since it was placed (a window manager's maximise handed back puts it back):
        // the user's place is kept from then on. Qt's logical place is the device one rounded.
        moved_ = moved_ || window_.screen() != screen_ ||
                 (now_ - client_).manhattanLength() > 2 * std::ceil(window_.devicePixelRatioF());
        ratio_ = window_.devicePixelRatioF();
        // Qt's logical place is still the one at the old ratio.
        QRect placed(to_logical(now_), window_.size());
        if (!moved_) {
            // In device pixels, as the window manager tells the frame: a logical pixel of a
            // frame's side would be rounded, and the centre missed by as much.
            const QMargins frame =
                x11_expected_frame(x11_connection(), static_cast<xcb_window_t>(window_.winId()))
                    .value_or(QMargins());
            const QSizeF outer = QSizeF(window_.size()) * ratio_ +
                                 QSizeF(frame.left() + frame.right(), frame.top() + frame.bottom());
            placed.moveTopLeft(to_logical(centre_ - QPointF(outer.width(), outer.height()) / 2 +
                                          QPointF(frame.left(), frame.top())));
        }
        // Qt 6.4 moves the native window and sets its size limits at the new ratio, but keeps
        // its old size: that is asked for here.
        window_.setGeometry(placed);
        const QPoint corner = screen_->geometry().topLeft() + to_device(placed.topLeft()).toPoint();
        const std::uint32_t native[] = {
            static_cast<std::uint32_t>(corner.x()), static_cast<std::uint32_t>(corner.y()),
            static_cast<std::uint32_t>(qRound(placed.width() * ratio_)),
            static_cast<std::uint32_t>(qRound(placed.height() * ratio_))};
        xcb_configure_window(x11_connection(), static_cast<xcb_window_t>(window_.winId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             native);
        xcb_flush(x11_connection());
        client_ = now_ = to_device(window_.geometry().topLeft());
    }

    QWidget& window_;
    QPointer<QScreen> screen_;
    qreal ratio_;
    QPointF centre_;
    QPointF client_; // where it was put
    QPointF now_;    // where it is
    bool moved_ = false;
};
#endif

} // namespace

void show_centred(QWidget& window, QPoint centre) {
    const QMargins placed_by = centre_frame_on(window, centre);
#ifdef Q_OS_WIN
    centre_frame_on_work_area(window); // the centre to the screen's own pixel
#endif
    window.show();
    centre_again_once_framed(window, centre, placed_by);
#if HALVERN_HAVE_XCB
    if (x11_connection())
        new CentreKeeper(window, centre);
#endif
}

} // namespace halvern::ui
