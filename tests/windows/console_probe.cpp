// Runs a console program in a console of its own, as a Command Prompt would, and prints what the
// console then shows, its lines in UTF-8, and "status N code-page BEFORE AFTER": the program's
// exit status and the console's output code page before and after it ran.
//
//   console_probe PROGRAM [ARGUMENT...]
#include <windows.h>

#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

void say(HANDLE to, const std::string& text) {
    DWORD written = 0;
    WriteFile(to, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// What the console shows, from its first line to the cursor's, without the blanks that fill
// each line.
std::string console_text(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    std::string text;
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, line.data(), static_cast<DWORD>(line.size()),
                                    COORD{0, y}, &read);
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        text += utf8(line) + "\n";
    }
    return text;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    const HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc < 2) {
        say(GetStdHandle(STD_ERROR_HANDLE), "usage: console_probe PROGRAM [ARGUMENT...]\n");
        return 1;
    }
    FreeConsole();
    if (!AllocConsole()) {
        say(report, "console_probe: no console could be made\n");
        return 1;
    }
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE output =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
    const HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
    const UINT before = GetConsoleOutputCP();

    std::wstring command_line;
    for (int i = 1; i < argc; ++i)
        command_line += (i > 1 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        say(report, "console_probe: cannot start " + utf8(argv[1]) + "\n");
        return 1;
    }
    WaitForSingleObject(process.hProcess, 60000);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    say(report, console_text(output) + "status " + std::to_string(status) + " code-page " +
                    std::to_string(before) + " " + std::to_string(GetConsoleOutputCP()) + "\n");
    return 0;
}
