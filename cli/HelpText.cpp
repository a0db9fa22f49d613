/*
 * Breaks help texts and messages into lines for a console, in two ways. Wrapped rebuilds a
 * paragraph from its words, so runs of white space shrink to one space; WrappedText applies it to
 * each paragraph. WrappedMessage instead cuts the message with BreakableParts and joins the pieces
 * as they were, so the spacing inside them survives. Both ways measure with Columns, not in bytes.
 */
#include "cli/HelpText.h"

#include "runtime/Utf8.h"

#include <span>

namespace cli {
namespace {

// The space characters of the C locale, which separate words.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        while (start < text.size() && IsSpace(text[start])) ++start;
        // Tested after the skip, so trailing white space adds no empty word.
        if (start == text.size()) return words;
        std::size_t end = start;
        while (end < text.size() && !IsSpace(text[end])) ++end;
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
}

// The message's parts between the single spaces where a line may break.
std::vector<std::string_view> BreakableParts(std::string_view message)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Starting at 1 and stopping before the last character keeps both neighbours in range, and a
    // space at either end is no break. "a  b c" gives "a  b" and "c"; an empty message gives one
    // empty part, so the result is never empty.
    for (std::size_t i = 1; i + 1 < message.size(); ++i) {
        if (message[i] == ' ' && message[i - 1] != ' ' && message[i + 1] != ' ') {
            parts.push_back(message.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(message.substr(start));
    return parts;
}

std::size_t WordCount(std::string_view line)
{
    return Words(line).size();
}

// Gives a lone last word the last word of the line before, where that line
// keeps two and the two still fit.
void AvoidOrphan(std::vector<std::string>& lines, std::size_t width)
{
    if (lines.size() < 2 || WordCount(lines.back()) != 1) return;
    std::string& before = lines[lines.size() - 2];
    if (WordCount(before) < 3) return;
    const std::size_t space = before.rfind(' ');
    std::string moved = before.substr(space + 1) + ' ' + lines.back();
    if (Columns(moved) > width) return;
    before.resize(space);
    lines.back() = std::move(moved);
}

}  // namespace

std::size_t Columns(std::string_view text)
{
    return runtime::CharacterStarts(text).size();
}

std::vector<std::string> Wrapped(std::string_view paragraph, std::size_t width)
{
    std::vector<std::string> lines;
    for (const std::string& word : Words(paragraph)) {
        if (!lines.empty() && Columns(lines.back()) + 1 + Columns(word) <= width)
            lines.back() += ' ' + word;
        else
            lines.push_back(word);
    }
    AvoidOrphan(lines, width);
    return lines;
}

std::string WrappedText(std::string_view text, std::size_t width)
{
    std::string wrapped;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without the npos case end + 1 would wrap to 0, and a last line with no line feed would
        // be taken again without end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.starts_with(' ')) {
            wrapped.append(line) += '\n';
            continue;
        }
        for (const std::string& part : Wrapped(line, width)) wrapped += part + '\n';
    }
    return wrapped;
}

std::string WrappedMessage(std::string_view message, std::size_t width)
{
    constexpr std::string_view kIndent = "  ";
    const std::vector<std::string_view> parts = BreakableParts(message);
    std::string wrapped(parts.front());
    // Counts the current line alone, since `wrapped` also holds the finished ones. At width 10,
    // "cannot open file" takes three lines: 6 + 1 + 4 is 11, and so is the indented "  open" with
    // " file" after it.
    std::size_t columns = Columns(parts.front());
    for (const std::string_view part : std::span(parts).subspan(1)) {
        const std::size_t part_columns = Columns(part);
        if (columns + 1 + part_columns <= width) {
            wrapped += ' ';
            columns += 1 + part_columns;
        } else {
            (wrapped += '\n') += kIndent;
            columns = kIndent.size() + part_columns;
        }
        wrapped += part;
    }
    return wrapped + '\n';
}

}  // namespace cli
