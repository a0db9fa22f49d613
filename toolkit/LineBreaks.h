#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

// How a box breaks its message into lines, on UTF-16 text (Windows' wide
// text, or char16_t), whatever measures it. The Win32 box breaks its lines
// itself and lets its edit wrap none: Wine's edit keeps a long token's end on
// the line with the words after it, past the line's end.
namespace toolkit {

// The text's own lines, each without its line end (LF, or CR LF).
template <typename Unit>
std::vector<std::basic_string_view<Unit>> Paragraphs(std::basic_string_view<Unit> text)
{
    std::vector<std::basic_string_view<Unit>> paragraphs;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(Unit('\n'), start), text.size());
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == Unit('\r')) --stop;
        paragraphs.push_back(text.substr(start, stop - start));
        if (end == text.size()) return paragraphs;
        start = end + 1;
    }
}

// Where the text's lines are broken, as places in the text before which a
// line end goes, so that each line fits: `fitting(rest)` answers how many of
// the first units of a line's rest fit on it. A line breaks after a run of
// spaces (which may hang past its end); a token wider than the line at any
// unit but inside a surrogate pair, at least one character a line.
template <typename Unit, typename Fitting>
std::vector<std::size_t> LineBreaks(std::basic_string_view<Unit> text, Fitting fitting)
{
    static_assert(sizeof(Unit) == 2, "UTF-16 units");
    const auto space = [](Unit unit) { return unit == Unit(' ') || unit == Unit('\t'); };
    const auto low_surrogate = [](Unit unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::vector<std::size_t> breaks;
    for (const std::basic_string_view<Unit> paragraph : Paragraphs(text)) {
        const auto offset = static_cast<std::size_t>(paragraph.data() - text.data());
        std::size_t start = 0;
        while (start < paragraph.size()) {
            std::size_t cut = start + std::min<std::size_t>(fitting(paragraph.substr(start)),
                                                            paragraph.size() - start);
            while (cut < paragraph.size() && space(paragraph[cut])) ++cut;
            if (cut == paragraph.size()) break;
            std::size_t after_space = cut;
            while (after_space > start && !space(paragraph[after_space - 1])) --after_space;
            if (after_space > start) {
                cut = after_space;
            } else {
                cut = std::max(cut, start + 1);
                if (cut < paragraph.size() && low_surrogate(paragraph[cut])) {
                    if (cut > start + 1)
                        --cut;
                    else
                        ++cut;
                }
                if (cut >= paragraph.size()) break;
            }
            breaks.push_back(offset + cut);
            start = cut;
        }
    }
    return breaks;
}

}  // namespace toolkit
