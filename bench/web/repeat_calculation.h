// One Calculate, repeated: the window's calculation on fields held in memory, for the web
// module's benchmark against the same C++ built for Linux.
#pragma once

#include <cstddef>

namespace halvern::bench {

// Runs calculation (calc::Calculation) rounds times on the form's opening texts; gives the
// total size of the texts written, so that nothing is left out as unused.
std::size_t repeat_calculation(int calculation, int rounds);

} // namespace halvern::bench
