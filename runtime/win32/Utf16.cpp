/*
 * Converts text between UTF-8 and UTF-16 for the system's calls, in both directions measuring the
 * result first and then filling a string of that size. WidePath and WideText share ToWide and
 * differ in the flags they pass and in what a failure becomes.
 */
#include "runtime/win32/Utf16.h"

#include <windows.h>

#include <limits>
#include <stdexcept>

namespace runtime {
namespace {

// The system's conversions count in int.
int CheckedLength(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("text too long for the system");
    return static_cast<int>(size);
}

// The conversion with `flags`, or nothing where it fails.
std::optional<std::wstring> ToWide(std::string_view text, DWORD flags)
{
    // The system call rejects a size of 0, so without this line an empty text would count as a
    // failed conversion.
    if (text.empty()) return std::wstring();
    const int size = CheckedLength(text.size());
    // The size is passed explicitly, so neither the measured length nor the result includes a
    // terminating zero.
    const int length = ::MultiByteToWideChar(CP_UTF8, flags, text.data(), size, nullptr, 0);
    if (length == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (::MultiByteToWideChar(CP_UTF8, flags, text.data(), size, wide.data(), length) == 0)
        return std::nullopt;
    return wide;
}

}  // namespace

std::optional<std::wstring> WidePath(const char* path)
{
    return ToWide(path, MB_ERR_INVALID_CHARS);
}

std::wstring WideText(std::string_view text)
{
    return ToWide(text, 0).value_or(L"\uFFFD");
}

std::string Utf8Text(std::wstring_view text)
{
    if (text.empty()) return {};
    const int size = CheckedLength(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace runtime
