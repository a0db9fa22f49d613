/*
 * Converts between UTF-8 and UTF-16 with two system calls each way: the first, given no buffer,
 * returns the size needed, the second fills a string of that size.
 */
#include "toolkit/win32/Utf16.h"

#include <windows.h>

#include <limits>
#include <stdexcept>

namespace toolkit::win32 {
namespace {

// The system takes int lengths; a larger size throws here rather than wrapping negative, where -1
// would mean null-terminated text.
int CheckedLength(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("text too long for the system");
    return static_cast<int>(size);
}

}  // namespace

std::wstring Utf16(std::string_view text)
{
    // The system call fails on a zero length, so empty text returns early.
    if (text.empty()) return {};
    const int length = CheckedLength(text.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
    return wide;
}

std::string Utf8(std::wstring_view text)
{
    if (text.empty()) return {};
    const int length = CheckedLength(text.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

}  // namespace toolkit::win32
