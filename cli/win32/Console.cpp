#include "cli/Console.h"

#include "runtime/InOutError.h"
#include "runtime/win32/Utf16.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <optional>

namespace cli {
namespace {

constexpr const char* kStandardInput = "-";
// The most one call is asked to move, well inside a DWORD.
constexpr std::size_t kChunk = 1 << 20;

runtime::InOutError LastError()
{
    return runtime::InOutError::FromWindowsError(::GetLastError());
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// Writes the bytes through the handle as they are; a handle the process
// lacks (none given by its parent) fails as an invalid handle.
void WriteAll(HANDLE handle, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        if (!::WriteFile(handle, data, static_cast<DWORD>(std::min(size, kChunk)), &written, nullptr))
            throw LastError();
        if (written == 0) throw runtime::InOutError::ShortWrite();
        data += written;
        size -= written;
    }
}

void WriteAllToConsole(HANDLE console, std::wstring_view text)
{
    while (!text.empty()) {
        DWORD written = 0;
        const auto asked = static_cast<DWORD>(std::min(text.size(), kChunk));
        if (!::WriteConsoleW(console, text.data(), asked, &written, nullptr)) throw LastError();
        if (written == 0) throw runtime::InOutError::ShortWrite();
        text.remove_prefix(written);
    }
}

void WriteText(DWORD stream, std::string_view text)
{
    const HANDLE handle = ::GetStdHandle(stream);
    if (IsConsole(handle)) return WriteAllToConsole(handle, runtime::WideText(text));
    WriteAll(handle, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Explorer opens a console for the program alone, which closes with it; a
// shell shares its own. Wine gives a program started from a Unix terminal a
// console of its own too, but never shows its window, and a console opened
// hidden has no one to read it either.
bool HasOwnShownConsole()
{
    DWORD processes[2];
    if (::GetConsoleProcessList(processes, 2) != 1) return false;
    const HWND window = ::GetConsoleWindow();
    return window != nullptr && ::IsWindowVisible(window);
}

void WaitForKey(HANDLE input)
{
    INPUT_RECORD record;
    DWORD read = 0;
    while (::ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
    }
}

void ReadWanted(HANDLE input, std::uint64_t wanted,
                const std::function<std::uint64_t(std::span<const std::uint8_t>)>& take)
{
    std::uint8_t buffer[4096];
    while (wanted > 0) {
        DWORD got = 0;
        if (!::ReadFile(input, buffer,
                        static_cast<DWORD>(std::min<std::uint64_t>(sizeof buffer, wanted)), &got,
                        nullptr)) {
            // A pipe ends so when its writer closes it.
            if (::GetLastError() == ERROR_BROKEN_PIPE) return;
            throw LastError();
        }
        if (got == 0) return;
        wanted = take({buffer, got});
    }
}

// Opens the path with `access`, sharing reading and writing with other
// programs, as a file or device that must exist; nothing (the system's error
// set) where it fails.
std::optional<HANDLE> OpenExisting(const std::string& path, DWORD access)
{
    const std::optional<std::wstring> wide = runtime::WidePath(path.c_str());
    if (!wide) return std::nullopt;
    const HANDLE handle = ::CreateFileW(wide->c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    return handle;
}

// Closes the handle when the reading is over, however it ends.
class OpenInput {
public:
    explicit OpenInput(const std::string& path)
        : handle_(OpenExisting(path, GENERIC_READ).value_or(INVALID_HANDLE_VALUE))
    {
        if (handle_ == INVALID_HANDLE_VALUE) throw LastError();
    }
    ~OpenInput() { ::CloseHandle(handle_); }
    OpenInput(const OpenInput&) = delete;
    OpenInput& operator=(const OpenInput&) = delete;

    HANDLE handle() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

std::vector<std::string> Arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Only a system out of memory fails here; the code page's form is what
    // is left then.
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(runtime::Utf8Text(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void ReportSystemFaultsAsErrors()
{
    // A drive without its medium fails the call instead of asking in a box
    // that nobody at a script's end may answer.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

bool AsksForHelp(std::string_view argument)
{
    // The forms Windows programs answer, the letters in either case.
    const auto is = [argument](std::string_view form) {
        return argument.size() == form.size() &&
               std::equal(form.begin(), form.end(), argument.begin(), [](char a, char b) {
                   return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
               });
    };
    return is("/?") || is("-?") || is("/h") || is("/help");
}

bool StandardOutputIsTerminal()
{
    return IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE));
}

void HoldOwnConsole() noexcept
{
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!IsConsole(input) || !HasOwnShownConsole()) return;
    WriteToStandardError(
        "\ntormik-eeprom is a command-line program: open Command Prompt in its folder\n"
        "and type, for instance, tormik-eeprom 0 50 100 (or tormik-eeprom --help).\n"
        "Press a key to close this window.\n");
    WaitForKey(input);
}

void WriteToStandardOutput(std::span<const std::uint8_t> bytes)
{
    WriteAll(::GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), bytes.size());
}

void WriteToStandardOutput(std::string_view text)
{
    WriteText(STD_OUTPUT_HANDLE, text);
}

void WriteToStandardError(std::string_view text) noexcept
{
    try {
        WriteText(STD_ERROR_HANDLE, text);
    } catch (const runtime::InOutError&) {
    }
}

void ReadInput(const std::string& path, std::uint64_t wanted,
               const std::function<std::uint64_t(std::span<const std::uint8_t>)>& take)
{
    if (path == kStandardInput) return ReadWanted(::GetStdHandle(STD_INPUT_HANDLE), wanted, take);
    const OpenInput input(path);
    ReadWanted(input.handle(), wanted, take);
}

runtime::FileHandle OpenStream(const std::string& path)
{
    // OPEN_EXISTING: a regular file found here stays untouched, and a
    // missing one is for the file's own create to report.
    const std::optional<HANDLE> handle = OpenExisting(path, GENERIC_WRITE);
    if (!handle) return runtime::NoFile;
    // A pipe, or a character device such as NUL or CON: no position to set.
    const DWORD type = ::GetFileType(*handle);
    if (type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR)
        return reinterpret_cast<runtime::FileHandle>(*handle);
    ::CloseHandle(*handle);
    return runtime::NoFile;
}

}  // namespace cli
