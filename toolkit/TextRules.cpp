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
    std::string_view rest = file_name.substr(0, file_name.find('.'));
    std::string title;
    for (bool first = true; !rest.empty(); first = false) {
        // A byte that is no character is kept as it is.
        const runtime::Utf8Sequence character = runtime::DecodeUtf8(rest);
        const std::size_t length = character.length ? character.length : 1;
        if (first || !character.length) title.append(rest.substr(0, length));
        else runtime::AppendUtf8(ToLower(character.code), title);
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

bool IsolateRuns::Contain(std::size_t at) const
{
    return (at >= opening_start && at < opening_end) || (at >= closing_start && at < closing_end);
}

IsolateRuns IsolateRunsOf(std::string_view message, std::size_t first_apostrophe,
                          std::size_t last_apostrophe)
{
    const QuoteIsolation isolation = QuoteIsolationOf(message);
    if (!isolation.opening) return {};
    const std::size_t opening_start = first_apostrophe + 1;
    const std::size_t closing_start = last_apostrophe + isolation.opening;
    return {opening_start, opening_start + isolation.opening, closing_start,
            closing_start + isolation.closing};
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
    return WithFullStop(runtime::Shortened(message));
}

}  // namespace toolkit
