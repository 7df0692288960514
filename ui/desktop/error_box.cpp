#include "ui/desktop/error_box.h"

#include "ui/desktop/frame_placement.h"

#include <QMessageBox>
#include <QShowEvent>

namespace halvern::ui {
namespace {

// Qt centres a dialog's client area on its parent's and then lifts it by a guessed title bar;
// this box centres its frame on the window's frame instead.
class CentredBox final : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;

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
            centre_frame_on(*this, frame.center(), window_frame);
        }
    }
};

} // namespace

void show_error_box(QWidget* window, const QString& message) {
    CentredBox box(QMessageBox::Warning, QStringLiteral("Halvern"), message, QMessageBox::Ok,
                   window);
    // In the window's own palette, not the desktop's.
    box.setAttribute(Qt::WA_WindowPropagation);
    box.exec();
}

} // namespace halvern::ui

#include "error_box.moc"
