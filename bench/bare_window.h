// The yardstick for the program's window: a plain top-level widget with the same kinds and
// number of children at the same places, and nothing else.
#pragma once

#include <QWidget>

#include <memory>

namespace halvern::bench {

std::unique_ptr<QWidget> make_bare_window();

} // namespace halvern::bench
