#include "cli/program.h"

#include <iostream>
#include <span>

#ifdef _WIN32
#include "cli/windows_console.h"
#else
#include <csignal>
#endif

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false); // before the buffers are replaced: it replaces them too
#ifndef _WIN32
    // A reader that closed its pipe is then a write that fails, which the program reports,
    // rather than a signal that ends it without a word.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
    // The messages are UTF-8 ("Z0 × F0"), and so are the arguments (the manifest's code page).
    halvern::cli::write_windows_console_in_utf16();
#endif
    return halvern::cli::run(std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
                             std::cout, std::cerr);
}
