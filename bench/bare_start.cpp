// The program's yardstick as a process: the same 52 widgets in the same style, with no icon, no
// picture and the platform's own fonts.
#include "bench/bare_window.h"
#include "ui/form/form_qt.h"
#include "ui/form/style.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    halvern::ui::form::use_classic_style();
    const auto window = halvern::bench::make_bare_window();
    window->setWindowTitle(halvern::ui::form::qt_text(halvern::ui::form::caption));
    window->show();
    return QApplication::exec();
}
