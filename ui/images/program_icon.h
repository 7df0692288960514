// The program's own icon, for its window and its task-bar entry.
#pragma once

#include <QIcon>

namespace halvern::ui {

// Loaded once for the whole program.
const QIcon& program_icon();

} // namespace halvern::ui
