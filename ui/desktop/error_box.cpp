#include "ui/desktop/error_box.h"

#include "ui/desktop/fixed_size.h"
#include "ui/desktop/frame_placement.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace halvern::ui {
namespace {

bool on_wayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// Qt centres a dialog's client area on its parent's and then lifts it by a guessed title bar;
// this box centres its frame on the window's frame instead. The box blocks its window, so it
// must not be lost: it keeps its size and normal state as the window does, and comes back at
// once from a minimise (a minimised box would leave a window that takes no input).
class CentredBox final : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;

    // Shown, and placed again where the window manager then frames it otherwise than it said.
    void show_placed() {
        show();
        if (!centre_.isNull())
            centre_again_once_framed(*this, centre_, placed_by_);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box
        QWidget* window = parentWidget();
        if (!event->spontaneous() && window && window->isVisible()) {
            const QRect frame = frame_geometry(*window);
            // A box's frame is drawn like its window's where the window manager does not say.
            const QRect client = window->geometry();
            const QMargins window_frame(client.left() - frame.left(), client.top() - frame.top(),
                                        frame.right() - client.right(),
                                        frame.bottom() - client.bottom());
            centre_ = frame.center();
            placed_by_ = centre_frame_on(*this, centre_, window_frame);
        }
        if (!kept_) {
            kept_ = true;
            new FixedSizeKeeper(this, size(), FixedSizeKeeper::Minimise::back_at_once);
            watch_for_minimise_by_compositor();
        }
    }

    // Hidden to be shown anew (from a minimise, by whichever way): armed again only once the
    // new box has the focus.
    void hideEvent(QHideEvent* event) override {
        had_focus_ = false;
        lost_focus_ = false;
        QMessageBox::hideEvent(event);
    }

private:
    // A compositor that draws the box's frame (KWin) minimises it without telling the program,
    // and hands the focus to the window the box blocks: the box is shown anew then. Hiding
    // the box, or showing it before the compositor has given it the focus, hands the focus to
    // the window too, so only a box that has had the focus is shown anew.
    void watch_for_minimise_by_compositor() {
        QWidget* window = parentWidget();
        if (!on_wayland() || !window || !window->windowHandle() || !windowHandle())
            return;
        connect(windowHandle(), &QWindow::activeChanged, this, [this] {
            if (!windowHandle()->isActive()) {
                lost_focus_ = had_focus_;
                return;
            }
            had_focus_ = true;
            // Given the focus back (Alt+Tab) after it went elsewhere: KWin 5.27 cannot be told
            // that the box is modal, and brings back a box whose window was minimised with it
            // without the window. Activating the window brings it back; the box is then shown
            // anew over it, as below.
            if (std::exchange(lost_focus_, false))
                parentWidget()->windowHandle()->requestActivate();
        });
        connect(window->windowHandle(), &QWindow::activeChanged, this, [this] {
            if (!had_focus_ || !isVisible() || !parentWidget()->windowHandle()->isActive())
                return;
            had_focus_ = false;
            QTimer::singleShot(0, this, [this] {
                hide();
                show_placed();
            });
        });
    }

    bool had_focus_ = false;
    bool lost_focus_ = false;
    QPoint centre_;
    QMargins placed_by_;
    bool kept_ = false;
};

} // namespace

void show_error_box(QWidget* window, const QString& message) {
    CentredBox box(QMessageBox::Warning, QStringLiteral("Halvern"), message, QMessageBox::Ok,
                   window);
    // In the window's own palette, not the desktop's.
    box.setAttribute(Qt::WA_WindowPropagation);
    box.setWindowModality(Qt::ApplicationModal);
    // Windows gives a dialog a sizing border unless told it has one size, as the box has.
    box.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // A loop of our own, not exec(), whose loop would end when the box is hidden to be shown
    // anew.
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show_placed();
    loop.exec(QEventLoop::DialogExec);
}

} // namespace halvern::ui

#include "error_box.moc"
