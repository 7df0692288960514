// Looks at a running program's windows the way Windows reports them, for the installer test:
//
//   desktop_probe target SHORTCUT.lnk             the path a shortcut starts
//   desktop_probe window TITLE                    waits for the top-level window of that title
//                                                 and prints its frame and client area on the
//                                                 screen, and whether it can be resized or
//                                                 maximised: "frame X Y W H client X Y W H
//                                                 sizable 0|1 maximise-box 0|1 zoomed 0|1
//                                                 enabled 0|1 dpi N per-monitor 0|1
//                                                 workarea X Y W H"
//   desktop_probe title TITLE                     the window's whole title, in [ ]
//   desktop_probe maximise TITLE                  asks the window to maximise, as a title bar's
//                                                 button and the system menu do
//   desktop_probe settled TITLE W H               waits until the window's client area is W x H
//                                                 and it is not maximised, and stays so for
//                                                 half a second
//   desktop_probe close TITLE                     asks the window to close, as Alt+F4 does
//   desktop_probe message TITLE                   waits for a message box of that title and
//                                                 prints its text on one line
//   desktop_probe gone TITLE                      waits until no window has that title
//   desktop_probe box TITLE                       waits for a modal box over the window of
//                                                 that title and prints both frames, whether
//                                                 the window is disabled under it and whether
//                                                 the box can be resized: "window X Y W H box
//                                                 X Y W H window-disabled 0|1 box-sizable 0|1"
//   desktop_probe enabled TITLE                   waits until the window takes input again
//   desktop_probe compare TITLE REFERENCE OUTDIR  the client area's pixels against REFERENCE
//                                                 (waiting for them to match); on a difference
//                                                 writes what it saw to OUTDIR
//   desktop_probe grab TITLE FILE                 writes the client area's pixels to FILE
//
// A TITLE that ends in '*' stands for every title that begins with what comes before it. The
// waits give up after a minute: a busy machine may take that long, a broken program forever.
// Exit status 0 on success, 1 with a message otherwise.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "desktop_probe: %s\n", message.c_str());
    return 1;
}

constexpr int wait_tenths = 600;

std::wstring text_of(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

bool title_matches(const std::wstring& pattern, const std::wstring& title) {
    if (!pattern.empty() && pattern.back() == L'*')
        return title.starts_with(pattern.substr(0, pattern.size() - 1));
    return title == pattern;
}

std::vector<HWND> top_level_windows(const std::wstring& title) {
    struct Search {
        std::wstring title;
        std::vector<HWND> found;
    } search{title, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (IsWindowVisible(window) && title_matches(s.title, text_of(window)))
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A message box: a dialog whose text is a direct child static of the id MessageBox gives it.
std::wstring message_text(HWND window) {
    HWND text = GetDlgItem(window, 0xFFFF);
    return text ? text_of(text) : std::wstring();
}

// The program's main window: the one of that title that has no owner and is no message box.
HWND wait_for_window(const std::wstring& title) {
    for (int tenth = 0; tenth < wait_tenths; ++tenth) {
        for (HWND window : top_level_windows(title))
            if (!GetWindow(window, GW_OWNER) && message_text(window).empty())
                return window;
        Sleep(100);
    }
    return nullptr;
}

RECT client_on_screen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    return client;
}

void print_rect(const char* name, const RECT& r) {
    std::printf("%s %ld %ld %ld %ld ", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

std::wstring wide(const char* text) {
    return QString::fromLocal8Bit(text).toStdWString();
}

int shortcut_target(const char* shortcut) {
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return fail("no shell link object");
    IPersistFile* file = nullptr;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    wchar_t target[MAX_PATH] = {};
    const bool read = file && SUCCEEDED(file->Load(wide(shortcut).c_str(), STGM_READ)) &&
                      SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0));
    if (file)
        file->Release();
    link->Release();
    if (!read || !*target)
        return fail("cannot read the shortcut " + std::string(shortcut));
    std::printf("%s\n", QString::fromWCharArray(target).toLocal8Bit().constData());
    return 0;
}

int describe(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    print_rect("frame", frame);
    print_rect("client", client_on_screen(window));
    std::printf("sizable %d maximise-box %d zoomed %d enabled %d ", (style & WS_THICKFRAME) ? 1 : 0,
                (style & WS_MAXIMIZEBOX) ? 1 : 0, IsZoomed(window) ? 1 : 0,
                IsWindowEnabled(window) ? 1 : 0);
    const DPI_AWARENESS awareness =
        GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window));
    std::printf("dpi %u per-monitor %d ", GetDpiForWindow(window),
                awareness == DPI_AWARENESS_PER_MONITOR_AWARE ? 1 : 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    print_rect("workarea", monitor.rcWork);
    std::printf("\n");
    return 0;
}

std::string narrow(const std::wstring& text) {
    std::wstring one_line = text;
    for (wchar_t& c : one_line)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return QString::fromStdWString(one_line).toLocal8Bit().toStdString();
}

int settled(HWND window, int width, int height) {
    int steady = 0;
    for (int tick = 0; tick < wait_tenths * 2; ++tick) {
        RECT client{};
        GetClientRect(window, &client);
        // A round trip through the window's thread: what was sent to it before is handled.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
        const bool as_asked = client.right == width && client.bottom == height && !IsZoomed(window);
        steady = as_asked ? steady + 1 : 0;
        if (steady == 10)
            return 0;
        Sleep(50);
    }
    RECT client{};
    GetClientRect(window, &client);
    return fail("the window's client area is " + std::to_string(client.right) + " x " +
                std::to_string(client.bottom) + (IsZoomed(window) ? ", maximised" : "") + ", not " +
                std::to_string(width) + " x " + std::to_string(height));
}

int message(const std::wstring& title) {
    for (int tenth = 0; tenth < wait_tenths; ++tenth) {
        for (HWND box : top_level_windows(title))
            if (const std::wstring text = message_text(box); !text.empty()) {
                std::printf("%s\n", narrow(text).c_str());
                return 0;
            }
        Sleep(100);
    }
    return fail("no message box titled " + narrow(title));
}

int gone(const std::wstring& title) {
    for (int tenth = 0; tenth < wait_tenths; ++tenth) {
        if (top_level_windows(title).empty())
            return 0;
        Sleep(100);
    }
    return fail("a window titled " + narrow(title) + " is still there");
}

int maximise(HWND window) {
    // The system menu's and the title bar's way, then a program's.
    SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ShowWindow(window, SW_MAXIMIZE);
    return 0;
}

int box_over(HWND window, const std::wstring& title) {
    for (int tenth = 0; tenth < wait_tenths; ++tenth) {
        for (HWND box : top_level_windows(title)) {
            if (GetWindow(box, GW_OWNER) != window)
                continue;
            RECT frame{}, box_frame{};
            GetWindowRect(window, &frame);
            GetWindowRect(box, &box_frame);
            print_rect("window", frame);
            print_rect("box", box_frame);
            std::printf("window-disabled %d box-sizable %d\n", IsWindowEnabled(window) ? 0 : 1,
                        (GetWindowLongW(box, GWL_STYLE) & WS_THICKFRAME) ? 1 : 0);
            return 0;
        }
        Sleep(100);
    }
    return fail("no box opened over the window");
}

int enabled(HWND window) {
    for (int tenth = 0; tenth < wait_tenths; ++tenth) {
        if (IsWindowEnabled(window))
            return 0;
        Sleep(100);
    }
    return fail("the window still takes no input");
}

QImage grab(HWND window) {
    const RECT r = client_on_screen(window);
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, r.left, r.top, r.right - r.left, r.bottom - r.top)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int compare(HWND window, const QString& reference_path, const QString& out_dir) {
    const QImage reference = QImage(reference_path).convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(out_dir);
    const QString seen_path = out_dir + QStringLiteral("/seen.png");
    if (reference.isNull()) {
        grab(window).save(seen_path);
        return fail("cannot read " + reference_path.toStdString() +
                    "; seen: " + seen_path.toStdString());
    }
    QImage seen;
    for (int tenth = 0; tenth < wait_tenths; ++tenth) {
        seen = grab(window);
        if (seen == reference) {
            std::printf("the window matches %s\n", qPrintable(reference_path));
            return 0;
        }
        QThread::msleep(100);
    }
    seen.save(seen_path);
    if (seen.size() != reference.size())
        return fail(QStringLiteral("the window is %1x%2, its reference %3x%4; seen: %5")
                        .arg(seen.width())
                        .arg(seen.height())
                        .arg(reference.width())
                        .arg(reference.height())
                        .arg(seen_path)
                        .toStdString());
    QImage diff = reference;
    qsizetype differing = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x)
            if (reference.pixel(x, y) != seen.pixel(x, y)) {
                diff.setPixel(x, y, qRgb(255, 0, 0));
                ++differing;
            }
    const QString diff_path = out_dir + QStringLiteral("/diff.png");
    diff.save(diff_path);
    return fail(QStringLiteral("%1 pixels differ from %2; seen: %3, differences in red: %4")
                    .arg(differing)
                    .arg(reference_path, seen_path, diff_path)
                    .toStdString());
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "target" && argc == 3)
        return shortcut_target(argv[2]);
    if (argc < 3)
        return fail("usage: see desktop_probe.cpp");
    const std::wstring title = wide(argv[2]);
    if (command == "message" && argc == 3)
        return message(title);
    if (command == "gone" && argc == 3)
        return gone(title);
    HWND window = wait_for_window(title);
    if (!window)
        return fail("no window titled " + std::string(argv[2]));
    if (command == "window" && argc == 3)
        return describe(window);
    if (command == "title" && argc == 3) {
        std::printf("[%s]\n", narrow(text_of(window)).c_str());
        return 0;
    }
    if (command == "maximise" && argc == 3)
        return maximise(window);
    if (command == "settled" && argc == 5)
        return settled(window, std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "close" && argc == 3)
        return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : fail("cannot ask it to close");
    if (command == "box" && argc == 3)
        return box_over(window, title);
    if (command == "enabled" && argc == 3)
        return enabled(window);
    // Windows gives the probe every rectangle in the screen's pixels: Qt's grab takes them so.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication app(argc, argv);
    if (command == "compare" && argc == 5)
        return compare(window, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (command == "grab" && argc == 4)
        return grab(window).save(QString::fromLocal8Bit(argv[3])) ? 0 : fail("cannot write");
    return fail("usage: see desktop_probe.cpp");
}
