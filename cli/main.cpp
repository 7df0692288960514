#include "cli/program.h"

#include <iostream>
#include <span>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // The messages are UTF-8 ("Z0 × F0").
    SetConsoleOutputCP(CP_UTF8);
#endif
    std::ios::sync_with_stdio(false);
    return halvern::cli::run(std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
                             std::cout, std::cerr);
}
