#include "runtime/SystemErrorText.h"

#include "runtime/win32/Utf16.h"

#include <windows.h>

namespace runtime {
namespace {

// The system's messages end with a full stop and a line break, which would
// stand in the middle of ours.
void TrimEnd(std::wstring& text)
{
    while (!text.empty() &&
           (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
}

}  // namespace

std::string SystemErrorText(int system_error)
{
    wchar_t* buffer = nullptr;
    // Language 0: the user's own language, as the rest of the system speaks.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(system_error), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer, length);
    ::LocalFree(buffer);
    TrimEnd(text);
    if (text.empty()) return "unknown error " + std::to_string(system_error);
    return Utf8Text(text);
}

}  // namespace runtime
