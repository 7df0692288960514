// halvern-cli.exe's standard output and error on Windows: text is UTF-8 inside the program, and
// a console is written in UTF-16 with WriteConsoleW, so that it shows "×" whatever its code page,
// which is left as the user set it; a pipe or a file gets the UTF-8 bytes as they are.
#pragma once

namespace halvern::cli {

// Points std::cout and std::cerr at such writers for the rest of the program's run.
void write_windows_console_in_utf16();

} // namespace halvern::cli
