// Resident memory of this process, from /proc (Linux); 0 where it cannot be read.
#pragma once

#include <fstream>
#include <string>

namespace halvern::bench {

// "VmRSS" (now) or "VmHWM" (peak), in KiB.
inline long resident_kib(const std::string& field = "VmRSS") {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

} // namespace halvern::bench
