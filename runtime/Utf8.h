#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The program's texts are UTF-8: decoding and encoding them, written once.
namespace runtime {

// The well-formed UTF-8 sequence at the start of `text`: its length and its
// code point; a length of 0 where the text starts with none (a stray or
// overlong byte, a surrogate, a code above U+10FFFF, a sequence cut short).
struct Utf8Sequence {
    std::size_t length = 0;
    char32_t code = 0;
};
Utf8Sequence DecodeUtf8(std::string_view text);

// Where each character of a UTF-8 text starts; a byte that starts no
// well-formed sequence counts as a character of its own, so nothing is ever
// lost.
std::vector<std::size_t> CharacterStarts(std::string_view text);

// Appends the UTF-8 form of a code point.
void AppendUtf8(char32_t code, std::string& out);

}  // namespace runtime
