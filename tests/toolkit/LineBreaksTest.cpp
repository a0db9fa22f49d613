/*
 * Runs a line breaker over small texts and compares where it breaks, with a lambda standing in for
 * font measuring so that each UTF-16 unit counts as one wide. A parameterised case goes through
 * the breaker, which returns offsets into the text, and a helper turns those offsets into a
 * readable string with bars. A separate test checks the splitting of text into paragraphs.
 */
#include "toolkit/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each unit one wide, `width` to a line: a box's measuring in miniature.
struct BreakCase {
    const char* name;
    std::u16string text;
    std::size_t width;
    std::u16string broken;  // the text with a '|' where each line is broken off

    // A failing case is reported by its name.
    friend void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }
};

std::u16string Marked(const std::u16string& text, const std::vector<std::size_t>& breaks)
{
    // Inserted from the last break back, so a bar never shifts an offset still to be used: breaks
    // 4 and 8 in ten letters give "aaaa|aaaa|aa".
    std::u16string marked = text;
    for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) marked.insert(*at, 1, u'|');
    return marked;
}

class LineBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, EachLineFitsAndBreaksAfterSpacesOrBetweenCharacters)
{
    const BreakCase& given = GetParam();
    // The callback tells how many units of the rest fit on one line. At width 0 it returns 0, and
    // the breaker must still take one character a line to get to the end.
    const auto breaks = toolkit::LineBreaks(
        std::u16string_view(given.text),
        [&](std::u16string_view rest) { return std::min(rest.size(), given.width); });
    EXPECT_EQ(Marked(given.text, breaks), given.broken);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    testing::Values(BreakCase{"Fits", u"short", 10, u"short"}, BreakCase{"Empty", u"", 4, u""},
                    BreakCase{"AfterASpace", u"one two three", 8, u"one two |three"},
                    BreakCase{"SpacesHangPastTheEnd", u"abc   def", 4, u"abc   |def"},
                    BreakCase{"AfterATab", u"ab\tcd", 3, u"ab\t|cd"},
                    BreakCase{"ALongTokenAtAnyCharacter", u"aaaaaaaaaa", 4, u"aaaa|aaaa|aa"},
                    BreakCase{"AWordThenALongToken", u"ab cdefghij", 4, u"ab |cdef|ghij"},
                    BreakCase{"EachParagraphOnItsOwn", u"abcdef\nab", 3, u"abc|def\nab"},
                    BreakCase{"AfterCrLf", u"abcdef\r\nabcd", 3, u"abc|def\r\nabc|d"},
                    BreakCase{"EmptyParagraphs", u"\n\n", 1, u"\n\n"},
                    BreakCase{"NotInsideASurrogatePair", u"ab\U0001F600cd", 3, u"ab|\U0001F600c|d"},
                    BreakCase{"ASurrogatePairOnALineTooNarrow", u"\U0001F600x", 1, u"\U0001F600|x"},
                    BreakCase{"OneCharacterALineWhereNoneFits", u"abc", 0, u"a|b|c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Paragraphs, SplitAtEachLineEndWithoutIt)
{
    // A final line end leaves an empty last paragraph, and CR LF counts as one end.
    const auto paragraphs = toolkit::Paragraphs(std::u16string_view(u"a\r\nb\n\nc\n"));
    EXPECT_EQ(paragraphs, (std::vector<std::u16string_view>{u"a", u"b", u"", u"c", u""}));
}

}  // namespace
