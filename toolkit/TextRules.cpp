#include "toolkit/TextRules.h"

#include "runtime/ShortenedText.h"

#include <vector>

namespace toolkit {
namespace {

using runtime::CharacterStarts;

char32_t Decode(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead;
    char32_t code = lead & (0x7F >> character.size());
    for (std::size_t i = 1; i < character.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    return code;
}

void Encode(char32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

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

constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";

std::size_t Count(std::string_view text, std::string_view what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size()))
        ++count;
    return count;
}

std::string Repeated(std::string_view text, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

std::string TitleFromFileName(std::string_view file_name)
{
    const std::string_view base = file_name.substr(0, file_name.find('.'));
    const std::vector<std::size_t> starts = CharacterStarts(base);
    if (starts.empty()) return {};
    const std::size_t first_end = starts.size() > 1 ? starts[1] : base.size();
    std::string title(base.substr(0, first_end));
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : base.size();
        Encode(ToLower(Decode(base.substr(starts[i], end - starts[i]))), title);
    }
    return title;
}

std::string WithFullStop(std::string_view message)
{
    const std::vector<std::size_t> starts = CharacterStarts(message);
    if (starts.empty() || Decode(message.substr(starts.back())) <= U'.')
        return std::string(message);
    return std::string(message) + '.';
}

QuoteIsolation QuoteIsolationOf(std::string_view message)
{
    const std::size_t open = message.find('\'');
    const std::size_t close = message.rfind('\'');
    if (open == std::string_view::npos || open == close) return {};
    const std::string_view quoted = message.substr(open + 1, close - open - 1);
    // A pasted isolate terminator would end our isolate early, and a pasted
    // initiator would take our terminator: one more of ours for each.
    return {Count(quoted, kPopDirectionalIsolate) + 1,
            Count(quoted, "\u2066") + Count(quoted, "\u2067") + Count(quoted, kFirstStrongIsolate) + 1};
}

std::string WithQuoteIsolated(std::string_view message)
{
    const QuoteIsolation isolation = QuoteIsolationOf(message);
    if (!isolation.opening) return std::string(message);
    const std::size_t open = message.find('\'');
    const std::size_t close = message.rfind('\'');
    std::string shown(message.substr(0, open + 1));
    shown += Repeated(kFirstStrongIsolate, isolation.opening);
    shown += message.substr(open + 1, close - open - 1);
    shown += Repeated(kPopDirectionalIsolate, isolation.closing);
    shown += message.substr(close);
    return shown;
}

std::string ErrorText(std::string_view message)
{
    return WithFullStop(Shortened(message));
}

}  // namespace toolkit
