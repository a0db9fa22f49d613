/*
 * Consumes the text from the front, one byte or one decoded UTF-8 sequence per step, and appends
 * either the original bytes or a printable escape.
 */
#include "cli/TerminalText.h"

#include "runtime/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace cli {
namespace {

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
        } else if (const runtime::Utf8Sequence sequence = runtime::DecodeUtf8(text);
                   sequence.length == 0) {
            // Only the offending byte is consumed, so decoding resumes right after it: FF 41
            // becomes \xFF followed by A.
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
