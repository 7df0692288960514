#include "ui/application.h"
#include "ui/desktop/frame_placement.h"
#include "ui/desktop/platform.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {

// Held for as long as the program runs, so that its installer and uninstaller wait until it is
// closed (dist/windows/NSIS.template.in opens them by these names): one in the session's
// namespace, one in the machine's, for a user of another session.
class RunningMark {
public:
    RunningMark()
        : local_(CreateMutexW(nullptr, FALSE, L"Local\\Halvern-running")),
          global_(CreateMutexW(nullptr, FALSE, L"Global\\Halvern-running")) {}
    ~RunningMark() {
        for (HANDLE mutex : {local_, global_})
            if (mutex)
                CloseHandle(mutex);
    }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    HANDLE local_;
    HANDLE global_;
};

} // namespace
#endif

int main(int argc, char* argv[]) {
#ifdef Q_OS_WIN
    const RunningMark running;
#endif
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
    if (QScreen* screen = halvern::ui::working_screen(window)) {
        window.setScreen(screen);
        halvern::ui::show_centred(window, screen->availableGeometry().center());
    } else {
        window.show();
    }
    return QApplication::exec();
}
