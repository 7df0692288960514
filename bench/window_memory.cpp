// Peak resident memory with one window open and painted: window_memory program|bare.
// Prints "window=<kind> peak_kib=N baseline_kib=M", the baseline taken before the window is
// made.
#include "bench/bare_window.h"
#include "bench/resident_memory.h"
#include "ui/application.h"
#include "ui/form/style.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    if (argc != 2 || (std::strcmp(argv[1], "program") && std::strcmp(argv[1], "bare"))) {
        std::fputs("usage: window_memory program|bare\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The bare yardstick: the program's style, but the platform's font and no icon.
    if (std::strcmp(argv[1], "program") == 0)
        halvern::ui::prepare_application();
    else
        halvern::ui::form::use_classic_style();
    const long baseline = halvern::bench::resident_kib("VmHWM");
    std::unique_ptr<QWidget> window;
    if (std::strcmp(argv[1], "program") == 0)
        window = std::make_unique<halvern::ui::MainWindow>([](QWidget*, const QString&) {});
    else
        window = halvern::bench::make_bare_window();
    window->show();
    QApplication::processEvents();
    const QPixmap painted = window->grab();
    std::printf("window=%s peak_kib=%ld baseline_kib=%ld\n", argv[1],
                halvern::bench::resident_kib("VmHWM"), baseline);
    return painted.isNull() ? 1 : 0;
}
