// How a calculation's failure reaches the user.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace halvern::ui {

// Shows a calculation's failure to the user.
using ErrorReporter = std::function<void(QWidget* window, const QString& message)>;

// A warning box titled "Halvern" over the window.
void show_error_box(QWidget* window, const QString& message);

} // namespace halvern::ui
