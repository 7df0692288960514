// The warning box on a Wayland compositor, driven with a script (mutter.sh, wayland-window-
// states.sh): the box asked for the minimised, maximised and full-screen states, as the
// title bar Qt draws on it asks for them, must come back, keep its size and leave the window
// it blocks alive.
//
// Usage: halvern_box_states WORK_DIR
// Writes WORK_DIR/box once the box is up (the window's frame size, then the box's), waits
// for WORK_DIR/box-seen (the script has looked at the screen), asks for the states (after the
// minimise it writes WORK_DIR/box-minimised and waits for WORK_DIR/box-minimised-checked), writes
// WORK_DIR/box-back, waits for WORK_DIR/box-checked and closes the box. Exit status 0 when
// every check held.
#include "tests/desktop/probe_checks.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

using halvern::calc::Field;
using halvern::ui::MainWindow;

using halvern::probe::check;
using halvern::probe::failures;
using halvern::probe::wait_for;

bool write_file(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

QString frame_size(const QWidget& widget) {
    const QSize size = widget.windowHandle()->frameGeometry().size();
    return QStringLiteral("%1 %2").arg(size.width()).arg(size.height());
}

QMessageBox* open_box() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// The box on screen, in the normal state, at its own size, for a while.
void check_box_back(const QSize& size, const QString& after) {
    const auto back = [&] {
        const QMessageBox* box = open_box();
        return box && box->isVisible() && box->windowHandle()->isExposed() && box->size() == size &&
               !(box->windowState() &
                 (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    };
    // A compositor on a busy machine may take its time to show a box anew, and Qt takes a
    // window for hidden while the compositor is late with a frame: exposed again within a few
    // seconds will do.
    wait_for(back, 20000);
    QTest::qWait(300);
    wait_for(back, 5000);
    const QMessageBox* box = open_box();
    if (!box) {
        check(false, QStringLiteral("after %1 the box is gone").arg(after));
        return;
    }
    check(back(),
          QStringLiteral("after %1 the box is %2, %3, %4 x %5, state %6")
              .arg(after, box->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                   box->windowHandle()->isExposed() ? QStringLiteral("exposed")
                                                    : QStringLiteral("not exposed"))
              .arg(box->width())
              .arg(box->height())
              .arg(box->windowState().toInt()));
}

// Sees whether a widget is shown while its window is in the minimised state (Qt asks the
// compositor for it on the new surface).
class ShownMinimised final : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const QWindow* window = static_cast<QWidget*>(watched)->windowHandle();
            seen = seen || (window && window->windowStates() & Qt::WindowMinimized);
        }
        return false;
    }
};

void drive_box(const QString& work, const MainWindow& window) {
    check(wait_for(
              [] {
                  return open_box() && open_box()->windowHandle() &&
                         open_box()->windowHandle()->isExposed();
              },
              10000),
          QStringLiteral("the warning box opened"));
    QMessageBox* box = open_box();
    if (!box)
        return;
    const QSize size = box->size();
    // Shown anew, the box must not ask to be minimised again.
    ShownMinimised shown_minimised;
    box->installEventFilter(&shown_minimised);
    write_file(work + QStringLiteral("/box"),
               frame_size(window) + QLatin1Char(' ') + frame_size(*box) + QLatin1Char('\n'));
    check(wait_for([&] { return QFile::exists(work + QStringLiteral("/box-seen")); }, 30000),
          QStringLiteral("the script looked at the box"));

    // What Qt's title-bar buttons on the box do.
    open_box()->windowHandle()->setWindowStates(Qt::WindowMinimized);
    check_box_back(size, QStringLiteral("a minimise"));
    // The script looks too: a compositor that keeps a minimised window away does not tell.
    write_file(work + QStringLiteral("/box-minimised"), QStringLiteral("\n"));
    check(wait_for([&] { return QFile::exists(work + QStringLiteral("/box-minimised-checked")); },
                   30000),
          QStringLiteral("the script looked at the box after the minimise"));
    if (open_box())
        open_box()->windowHandle()->setWindowStates(Qt::WindowMaximized);
    check_box_back(size, QStringLiteral("a maximise"));
    if (open_box())
        open_box()->windowHandle()->setWindowStates(Qt::WindowFullScreen);
    check_box_back(size, QStringLiteral("full screen"));

    check(!shown_minimised.seen, QStringLiteral("the box was shown anew in the minimised state"));
    write_file(work + QStringLiteral("/box-back"), QStringLiteral("\n"));
    check(wait_for([&] { return QFile::exists(work + QStringLiteral("/box-checked")); }, 30000),
          QStringLiteral("the script looked at the box again"));
    if (open_box())
        open_box()->done(QMessageBox::Ok);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 || QGuiApplication::platformName() != QLatin1String("wayland")) {
        std::fputs("usage: QT_QPA_PLATFORM=wayland halvern_box_states WORK_DIR\n", stderr);
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    halvern::ui::prepare_application();

    MainWindow window; // with the program's own warning box
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fputs("FAIL: the window was never shown\n", stderr);
        return 1;
    }
    // Z0 = 0 fails: the click opens the box and returns once it is closed, so the box is
    // driven from a timer, which runs in the box's own loop.
    QTimer::singleShot(0, &window, [&] { drive_box(work, window); });
    window.field(Field::z0)->setText(QStringLiteral("0"));
    window.button(halvern::ui::form::Calculation::circuit_elements)->click();
    check(!open_box(), QStringLiteral("the box closed"));

    // The window takes input again.
    window.field(Field::z0)->setText(QStringLiteral("50"));
    QTest::mouseClick(window.button(halvern::ui::form::Calculation::circuit_elements),
                      Qt::LeftButton);
    check(window.field(Field::Lpi_trap)->text() == QLatin1String("  3.41"),
          QStringLiteral("after the box Lpi_trap reads \"%1\"")
              .arg(window.field(Field::Lpi_trap)->text()));
    return failures == 0 ? 0 : 1;
}
