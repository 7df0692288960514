#include "cli/windows_console.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace halvern::cli {
namespace {

// The bytes of `text` up to its last whole UTF-8 sequence: a console is given whole characters
// only, and a sequence cut by the buffer's end is kept for the next write.
std::size_t whole_sequences(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t lead = text.size();
    for (std::size_t back = 0; back < 4 && lead > 0; ++back) {
        --lead;
        if ((byte(lead) & 0xC0) != 0x80)
            break;
    }
    if (lead == text.size())
        return lead;
    const unsigned char first = byte(lead);
    const std::size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    return text.size() - lead >= length ? text.size() : lead;
}

// A failed write's reason as errno has it, which is how the program names it ("No space left on
// device", "Broken pipe"); 0 where there is no such word for it.
int errno_of(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:            // the reading end is being closed
    case ERROR_PIPE_NOT_CONNECTED: // closed (as Wine says it)
        return EPIPE;
    default:
        return 0;
    }
}

class StandardHandleBuffer final : public std::streambuf {
public:
    explicit StandardHandleBuffer(DWORD which) : handle_(GetStdHandle(which)) {
        DWORD mode = 0;
        console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
                   GetConsoleMode(handle_, &mode) != 0;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~StandardHandleBuffer() override { sync(); }
    StandardHandleBuffer(const StandardHandleBuffer&) = delete;
    StandardHandleBuffer& operator=(const StandardHandleBuffer&) = delete;

protected:
    int_type overflow(int_type c) override {
        if (!write_out())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return write_out() ? 0 : -1; }

private:
    bool write_out() {
        pending_.append(pbase(), pptr());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        const std::size_t whole = console_ ? whole_sequences(pending_) : pending_.size();
        const bool written = console_ ? write_console(std::string_view(pending_).substr(0, whole))
                                      : write_bytes(pending_);
        pending_.erase(0, whole);
        if (!written)
            errno = errno_of(GetLastError());
        return written;
    }

    bool write_bytes(std::string_view bytes) const {
        while (!bytes.empty()) {
            DWORD written = 0;
            const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
            if (!WriteFile(handle_, bytes.data(), size, &written, nullptr) || written == 0)
                return false;
            bytes.remove_prefix(written);
        }
        return true;
    }

    bool write_console(std::string_view utf8) const {
        if (utf8.empty())
            return true;
        std::wstring wide(utf8.size(), L'\0'); // never more UTF-16 units than UTF-8 bytes
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                static_cast<int>(wide.size()));
        // Older consoles refuse a single write of more than some tens of thousands of characters.
        constexpr int chunk = 8192;
        for (int start = 0; start < length; start += chunk) {
            const auto size = static_cast<DWORD>(std::min(chunk, length - start));
            DWORD written = 0;
            if (!WriteConsoleW(handle_, wide.data() + start, size, &written, nullptr))
                return false;
        }
        return length > 0;
    }

    HANDLE handle_;
    bool console_ = false;
    std::array<char, 1 << 14> buffer_{};
    std::string pending_;
};

// Outlives every use of std::cout and std::cerr: their buffers are put back, and this one
// emptied, before it goes.
struct Writers {
    StandardHandleBuffer out{STD_OUTPUT_HANDLE};
    StandardHandleBuffer err{STD_ERROR_HANDLE};
    std::streambuf* cout_before = std::cout.rdbuf(&out);
    std::streambuf* cerr_before = std::cerr.rdbuf(&err);
    Writers() = default;
    Writers(const Writers&) = delete;
    Writers& operator=(const Writers&) = delete;
    ~Writers() {
        std::cout.flush();
        std::cerr.flush();
        std::cout.rdbuf(cout_before);
        std::cerr.rdbuf(cerr_before);
    }
};

} // namespace

void write_windows_console_in_utf16() {
    static Writers writers;
}

} // namespace halvern::cli
