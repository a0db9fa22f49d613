#pragma once

#include <string>
#include <string_view>

namespace toolkit::win32 {

// The system speaks UTF-16, the program UTF-8: texts turn at this boundary
// only. Ill-formed input becomes U+FFFD rather than being dropped.
std::wstring Utf16(std::string_view text);
std::string Utf8(std::wstring_view text);

}  // namespace toolkit::win32
