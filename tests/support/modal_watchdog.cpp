/*
 * Polls on a repeating timer for the active modal widget or, failing that, the active popup, and
 * times how long the same one stays. A new widget restarts the clock; one that outlasts the
 * patience is reported as a test failure through describe_box and then closed, which lets the
 * blocked test continue.
 */
#include "tests/support/modal_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace halvern::test_support {

QString describe_box(const QWidget& box) {
    QStringList text;
    if (const auto* message = qobject_cast<const QMessageBox*>(&box)) {
        text << message->text() << message->informativeText();
    } else {
        for (const QLabel* label : box.findChildren<QLabel*>())
            text << label->text();
    }
    text.removeAll(QString());
    return QStringLiteral("%1 \"%2\": %3")
        .arg(QString::fromLatin1(box.metaObject()->className()), box.windowTitle(),
             text.join(QStringLiteral(" / ")));
}

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds patience, QObject* parent)
    : QObject(parent), patience_(patience) {
    // Timers fire in any event loop of the thread, the box's own nested loop included.
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::look);
    timer_.start(std::chrono::milliseconds(100));
}

void ModalWatchdog::look() {
    QWidget* open = QApplication::activeModalWidget();
    if (!open)
        open = QApplication::activePopupWidget();
    // A box is timed from the first tick that sees it, so one replaced by another between ticks
    // starts a fresh count.
    if (open != box_) {
        box_ = open;
        open_for_.start();
        return;
    }
    if (!box_ || std::chrono::milliseconds(open_for_.elapsed()) < patience_)
        return;

    // Describe the box before closing it: closing may delete it, and box_ would then be null.
    ADD_FAILURE() << "a modal box was left open for "
                  << std::chrono::duration_cast<std::chrono::seconds>(patience_).count()
                  << " s, and was closed: " << describe_box(*box_).toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(box_.data()))
        dialog->done(QDialog::Rejected);
    else
        box_->close();
    box_ = nullptr;
}

} // namespace halvern::test_support
