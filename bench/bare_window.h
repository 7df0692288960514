// The yardstick for the program's window: a plain top-level widget with the same kinds and
// number of children at the same places, and nothing else.
#pragma once

#include <QFont>
#include <QWidget>

#include <memory>

namespace halvern::bench {

// In the application's font, or in the one given (the platform's, where the application's is
// the form's).
std::unique_ptr<QWidget> make_bare_window(const QFont* font = nullptr);

} // namespace halvern::bench
