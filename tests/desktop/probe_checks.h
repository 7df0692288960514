// What the desktop probes share: a check that reports and counts a failure without stopping
// the run, and a wait on a condition that keeps the window's events flowing.
#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QTest>

#include <cstdio>
#include <functional>

namespace halvern::probe {

inline int failures = 0;

inline void check(bool held, const QString& what) {
    if (!held) {
        ++failures;
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    }
}

inline bool wait_for(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace halvern::probe
