#include "toolkit/TextRules.h"

#include "runtime/ShortenedText.h"
#include "runtime/Utf8.h"

#include <vector>

namespace toolkit {
namespace {

// Lower case for the alphabets an executable's name is written in here:
// Latin (with Latin-1 and Latin Extended-A), Greek and Cyrillic.
char32_t ToLower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    return c;
}

}  // namespace

std::string TitleFromFileName(std::string_view file_name)
{
    std::string_view rest = file_name.substr(0, file_name.find('.'));
    std::string title;
    for (bool first = true; !rest.empty(); first = false) {
        // A byte that is no character is kept as it is.
        const runtime::Utf8Sequence character = runtime::DecodeUtf8(rest);
        const std::size_t length = character.length ? character.length : 1;
        if (first || !character.length)
            title.append(rest.substr(0, length));
        else
            runtime::AppendUtf8(ToLower(character.code), title);
        rest.remove_prefix(length);
    }
    return title;
}

std::string WithFullStop(std::string_view message)
{
    const std::vector<std::size_t> starts = runtime::CharacterStarts(message);
    if (starts.empty()) return std::string(message);
    // A byte that is no character counts as the code of its value.
    const std::string_view last = message.substr(starts.back());
    const runtime::Utf8Sequence character = runtime::DecodeUtf8(last);
    const char32_t code = character.length ? character.code : static_cast<unsigned char>(last[0]);
    return code <= U'.' ? std::string(message) : std::string(message) + '.';
}

std::string ErrorText(std::string_view message)
{
    return WithFullStop(runtime::Shortened(message));
}

}  // namespace toolkit
