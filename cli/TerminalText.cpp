#include "cli/TerminalText.h"

#include <cstdint>
#include <cstdio>

namespace cli {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` and its
// code point; a length of 0 for a byte that starts none.
struct Sequence {
    std::size_t length = 0;
    char32_t code = 0;
};

Sequence DecodeUtf8(std::string_view text)
{
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t lowest = 0;  // below this the sequence would be overlong
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code};
}

bool ActsOnTheTerminal(char32_t code)
{
    return (code >= 0x80 && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

std::string Escaped(const char* format, unsigned value)
{
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string TerminalText(std::string_view text)
{
    std::string shown;
    while (!text.empty()) {
        const auto byte = static_cast<std::uint8_t>(text[0]);
        std::size_t used = 1;
        if (byte < 0x20 || byte == 0x7F) {
            shown += Escaped("\\x%02X", byte);
        } else if (byte < 0x80) {
            shown += text[0];
        } else if (const Sequence sequence = DecodeUtf8(text); sequence.length == 0) {
            shown += Escaped("\\x%02X", byte);
        } else {
            used = sequence.length;
            if (ActsOnTheTerminal(sequence.code))
                shown += Escaped("\\u%04X", static_cast<unsigned>(sequence.code));
            else
                shown.append(text.substr(0, used));
        }
        text.remove_prefix(used);
    }
    return shown;
}

}  // namespace cli
