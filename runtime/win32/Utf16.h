#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The system's calls speak UTF-16; the program's texts are UTF-8.

// The UTF-16 form of a UTF-8 path; nothing (with the system's error set) for
// bytes that are not UTF-8, so that no other file is opened in their place.
std::optional<std::wstring> WidePath(const char* path);

// The UTF-16 form of a UTF-8 text to show; bytes that are not UTF-8 become
// U+FFFD.
std::wstring WideText(std::string_view text);

// The UTF-8 form of a UTF-16 text; unpaired surrogates become U+FFFD.
std::string Utf8Text(std::wstring_view text);

}  // namespace runtime
