/*
 * Lays out the texts CLI11 holds for an application as help lines of bounded width. Each override
 * takes its text from CLI11: the description and footer go through WrappedText, which wraps
 * paragraph by paragraph, while an option's text goes straight to Wrapped with the width left
 * beside its name. Wrapped fills each line as far as it can, and AvoidOrphan then evens out the
 * last two. No state is kept between calls.
 */
#include "cli/HelpFormatter.h"

#include "runtime/ShortenedText.h"

#include <sstream>

namespace cli {
namespace {

std::size_t Columns(std::string_view text) { return runtime::CharacterStarts(text).size(); }

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::size_t WordCount(std::string_view line) { return Words(line).size(); }

// Gives a lone last word the last word of the line before, where that line
// keeps two and the two still fit.
void AvoidOrphan(std::vector<std::string>& lines, std::size_t width)
{
    if (lines.size() < 2 || WordCount(lines.back()) != 1) return;
    std::string& before = lines[lines.size() - 2];
    // Taking a word from a line of two would only move the lone word up a line. At width 10, "aa
    // bb cc" and "dd" become "aa bb" and "cc dd".
    if (WordCount(before) < 3) return;
    const std::size_t space = before.rfind(' ');
    std::string moved = before.substr(space + 1) + ' ' + lines.back();
    if (Columns(moved) > width) return;
    before.resize(space);
    lines.back() = std::move(moved);
}

// The text's lines: an empty one, or one that starts with a space (a command
// to type), is kept as it is; every other one is a paragraph to wrap.
std::string WrappedText(std::string_view text, std::size_t width)
{
    std::string wrapped;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.starts_with(' ')) {
            wrapped += line + '\n';
            continue;
        }
        for (const std::string& part : Wrapped(line, width)) wrapped += part + '\n';
    }
    return wrapped;
}

}  // namespace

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

std::string HelpFormatter::make_description(const CLI::App* app) const
{
    return WrappedText(app->get_description(), HelpWidth) + '\n';
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool is_positional) const
{
    std::string name = "  " + make_option_name(option, is_positional);
    if (option->get_expected_max() != 0) name += ' ' + option->get_type_name();
    // At a column width of 30 the text gets 79 - 30 = 49 columns. The subtraction is unsigned, so
    // the column must stay below HelpWidth.
    std::vector<std::string> lines = Wrapped(make_option_desc(option), HelpWidth - column_width_);
    if (!option->get_excludes().empty()) {
        std::string excludes = "Excludes:";
        for (const CLI::Option* excluded : option->get_excludes()) excludes += ' ' + excluded->get_name();
        // Added after the wrapping, so it stays a line of its own and is not broken, however long.
        lines.push_back(excludes);
    }
    if (lines.empty()) return name + '\n';
    std::string text = name;
    const std::string indent(column_width_, ' ');
    // Where the name reaches the text's column no gap would be left, so the text starts on the
    // next line.
    if (Columns(name) >= column_width_) text += '\n' + indent;
    else text += std::string(column_width_ - Columns(name), ' ');
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : indent) + lines[i] + '\n';
    return text;
}

std::string HelpFormatter::make_footer(const CLI::App* app) const
{
    return WrappedText(app->get_footer(), HelpWidth);
}

}  // namespace cli
