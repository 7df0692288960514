// Saves a picture of the program's window: screenshot OUT.png [SCALE]. Run under a display
// (scripts/screenshot starts Xvfb for it).
#include "main_window.h"
#include "style.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: screenshot OUT.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    halvern::ui::use_classic_style();
    halvern::ui::MainWindow window;
    window.show();
    int status = 1;
    QTimer::singleShot(500, &window, [&] {
        status = window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
