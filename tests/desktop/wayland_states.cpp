// The window on a Wayland compositor, driven by wayland-window-states.sh: the title bar's
// maximise and minimise buttons, real keys and clicks, and the program's own requests for the
// maximised and full-screen states must end neither the program nor the form's size.
//
// Usage: halvern_wayland_states WORK_DIR
// Once the window is up it writes WORK_DIR/shown: the frame's size, the centres of z0_txt and
// Command2 and the client area's top-left corner, each from the frame's top-left corner. It then
// waits for WORK_DIR/clicked (the script has clicked maximise and minimise, typed 100 into Z0 and
// clicked Calculate), checks what that did and asks for the states itself. Exit status 0 when every
// check held.
#include "tests/desktop/probe_checks.h"
#include "ui/application.h"
#include "ui/form/form.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

using halvern::calc::Field;
using halvern::ui::MainWindow;

using halvern::probe::check;
using halvern::probe::failures;
using halvern::probe::wait_for;

QString size_text(QSize size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// The form keeps its size and the window its normal state, and stays so for a while.
void check_settled(const MainWindow& window, const QString& after) {
    namespace layout = halvern::ui::form;
    const QSize form(layout::pixels(layout::client_width), layout::pixels(layout::client_height));
    const auto settled = [&] {
        return window.size() == form && window.maximumSize() == form &&
               !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    };
    wait_for(settled, 3000);
    QTest::qWait(300);
    check(settled(), QStringLiteral("after %1 the window is %2 (most %3), state %4")
                         .arg(after, size_text(window.size()), size_text(window.maximumSize()))
                         .arg(window.windowState().toInt()));
    check(window.isVisible(), QStringLiteral("the window is still shown after %1").arg(after));
}

QPoint centre_in_frame(const MainWindow& window, const QWidget& control) {
    const QMargins frame = window.windowHandle()->frameMargins();
    return control.mapTo(&window, control.rect().center()) + QPoint(frame.left(), frame.top());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 || QGuiApplication::platformName() != QLatin1String("wayland")) {
        std::fputs("usage: QT_QPA_PLATFORM=wayland halvern_wayland_states WORK_DIR\n", stderr);
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    halvern::ui::prepare_application();

    QStringList errors;
    MainWindow window([&](QWidget*, const QString& message) { errors << message; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fputs("FAIL: the window was never shown\n", stderr);
        return 1;
    }
    auto* z0 = window.field(Field::z0);
    QPushButton* elements = window.button(halvern::ui::form::Calculation::circuit_elements);

    // Proof that the script's clicks reach the title bar's maximise and minimise buttons.
    int maximise_requests = 0;
    int minimise_requests = 0;
    QObject::connect(window.windowHandle(), &QWindow::windowStateChanged, &window,
                     [&](Qt::WindowState state) {
                         maximise_requests += state == Qt::WindowMaximized;
                         minimise_requests += state == Qt::WindowMinimized;
                     });

    QFile shown(work + QStringLiteral("/shown"));
    const QSize frame = window.windowHandle()->frameGeometry().size();
    const QPoint z0_at = centre_in_frame(window, *z0);
    const QPoint elements_at = centre_in_frame(window, *elements);
    const QMargins margins = window.windowHandle()->frameMargins();
    if (!shown.open(QIODevice::WriteOnly))
        return 1;
    shown.write(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(z0_at.x())
                    .arg(z0_at.y())
                    .arg(elements_at.x())
                    .arg(elements_at.y())
                    .arg(margins.left())
                    .arg(margins.top())
                    .toUtf8());
    shown.close();

    const QString clicked = work + QStringLiteral("/clicked");
    check(wait_for([&] { return QFile::exists(clicked); }, 30000),
          QStringLiteral("the script's clicks came"));
    check_settled(window, QStringLiteral("the title bar's maximise button"));
    check(maximise_requests > 0, QStringLiteral("the title bar's maximise button was clicked"));
    check(minimise_requests > 0, QStringLiteral("the title bar's minimise button was clicked"));
    check(z0->text() == QLatin1String("100"), QStringLiteral("Z0 reads \"%1\"").arg(z0->text()));
    check(window.field(Field::Ls)->text() == QLatin1String("  8.47"),
          QStringLiteral("a real click on Calculate gave Ls \"%1\"")
              .arg(window.field(Field::Ls)->text()));

    window.showMaximized();
    check_settled(window, QStringLiteral("showMaximized()"));
    window.showFullScreen();
    check_settled(window, QStringLiteral("showFullScreen()"));
    window.setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);
    check_settled(window, QStringLiteral("both states at once"));

    // Later input and repaints still reach a living window.
    z0->setFocus();
    z0->selectAll();
    QTest::keyClicks(z0, QStringLiteral("50"));
    QTest::mouseClick(elements, Qt::LeftButton);
    window.repaint();
    const bool calculated = wait_for(
        [&] { return window.field(Field::Lpi_trap)->text() == QLatin1String("  3.41"); }, 3000);
    check(calculated, QStringLiteral("typed and clicked after the states, Lpi_trap reads \"%1\"")
                          .arg(window.field(Field::Lpi_trap)->text()));
    check(errors.isEmpty(), QStringLiteral("no calculation failed: %1").arg(errors.join('\n')));
    return failures == 0 ? 0 : 1;
}
