// A window test that leaves a modal box open would wait in that box's event loop for a click
// that never comes. The watchdog fails the running test instead, naming the box, and closes the
// box so that the test and the suite go on.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace halvern::test_support {

// The box as a failure names it: its class, title and text.
QString describe_box(const QWidget& box);

class ModalWatchdog final : public QObject {
    Q_OBJECT

public:
    // A box may stay open this long: long enough for a test that closes its box from a
    // zero-delay timer on a loaded machine, short enough to fail within seconds.
    static constexpr std::chrono::milliseconds default_patience{3000};

    explicit ModalWatchdog(std::chrono::milliseconds patience = default_patience,
                           QObject* parent = nullptr);

private:
    void look();

    std::chrono::milliseconds patience_;
    QTimer timer_;
    QPointer<QWidget> box_;
    QElapsedTimer open_for_;
};

} // namespace halvern::test_support
