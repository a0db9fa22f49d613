/*
 * Checks text that is shown with extra characters put in, direction isolates around a quote and
 * the line ends an edit control needs, yet is copied as it was given. Each case is built once per
 * test through a shared helper. One test compares the shown text and copied ranges with literals;
 * the other walks every offset of the same cases in both directions, so a new case in the table is
 * covered by both.
 */
#include "toolkit/ShownText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Offsets count UTF-16 units, and an isolate, a CR and an LF take one each. `breaks` has effect
// only where `line_ends` is set.
struct ShownCase {
    const char* name;
    std::u16string given;
    bool isolate_quote;
    bool line_ends;                   // as the system's edit wants them, broken before `breaks`
    // Counted with the isolates already in: in "BrokenInsideTheQuote" the apostrophe, the isolate
    // and "a" are units 0 to 2, so 3 breaks before "b".
    std::vector<std::size_t> breaks;  // in the text shown before its line ends
    std::u16string shown;
    // Half-open, and allowed to run past the end: 1 to 7 of "ab" copies "b". In "OneQuote" 0 to 3
    // spans the apostrophe, the isolate and "a", and copies only "'a".
    std::size_t copy_from, copy_to;  // in the shown text
    std::u16string copied;

    friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
};

toolkit::ShownText Realised(const ShownCase& c)
{
    // Isolates go in first and line ends second, which is why the breaks are offsets into the
    // isolated text.
    const toolkit::ShownText text(c.given, c.isolate_quote);
    return c.line_ends ? text.WithLineEnds(c.breaks) : text;
}

class ShownText : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, ShowsWhatTheBoxPutsInAndCopiesWithoutIt)
{
    const ShownCase& c = GetParam();
    const toolkit::ShownText text = Realised(c);
    EXPECT_EQ(text.Shown(), c.shown);
    EXPECT_EQ(text.Given(), c.given);
    // Copying everything must give back the input exactly: what was put in is dropped, while
    // controls and line ends that were in the given text stay.
    EXPECT_EQ(text.Copied(0, text.Shown().size()), c.given);
    EXPECT_EQ(text.Copied(c.copy_from, c.copy_to), c.copied);
}

// A reader's offsets are the given text's: every given unit is found where
// it is shown, and every shown place falls on the given place it stands at.
TEST_P(ShownText, MapsEveryPlaceBothWays)
{
    const toolkit::ShownText text = Realised(GetParam());
    // Every given unit must be found unchanged in the shown text and map back to itself. In
    // "EachLineEndCrLf" the given LF at 2 is shown at 3, after the CR put before it, and 3 maps
    // back to 2.
    for (std::size_t given = 0; given < text.Given().size(); ++given) {
        const std::size_t shown = text.ShownOffset(given);
        // Stops the test here, since the next line indexes the shown text with this offset.
        ASSERT_LT(shown, text.Shown().size()) << given;
        EXPECT_EQ(text.Shown()[shown], text.Given()[given]) << given;
        EXPECT_EQ(text.GivenOffset(shown), given) << given;
    }
    // The end has no unit to compare, so it is checked apart from the loop; for an empty text this
    // is 0 on both sides.
    EXPECT_EQ(text.ShownOffset(text.Given().size()), text.Shown().size());
    // Includes the end offset, where a caret can stand.
    for (std::size_t shown = 0; shown <= text.Shown().size(); ++shown) {
        const std::size_t given = text.GivenOffset(shown);
        // Ties the two ways of counting together: copying up to a shown place must yield as many
        // given units as that place maps to.
        EXPECT_EQ(text.Copied(0, shown), text.Given().substr(0, given)) << shown;
        // Going to the given text and back may move forward but not backward. In
        // "BrokenInsideTheQuote" shown 3, before the added CR LF, maps to given 2, which is shown
        // at 5, where "b" stands.
        EXPECT_GE(text.ShownOffset(given), shown) << shown;  // after what was put in there
    }
}

// "'\u2068abc\u2069' x": the quote's text at 2..4.
INSTANTIATE_TEST_SUITE_P(
    Messages, ShownText,
    testing::Values(
        ShownCase{"OneQuote", u"'abc' x", true, false, {}, u"'\u2068abc\u2069' x", 0, 3, u"'a"},
        ShownCase{"FromAnIsolateToTheEnd",
                  u"'abc' x",
                  true,
                  false,
                  {},
                  u"'\u2068abc\u2069' x",
                  1,
                  9,
                  u"abc' x"},
        ShownCase{"APastedControlStaysInside",
                  u"'abc\u202E' x",
                  true,
                  false,
                  {},
                  u"'\u2068abc\u202E\u2069' x",
                  0,
                  10,
                  u"'abc\u202E' x"},
        ShownCase{"ApostrophesInsideTheQuote",
                  u"'it's' x",
                  true,
                  false,
                  {},
                  u"'\u2068it's\u2069' x",
                  2,
                  6,
                  u"it's"},
        ShownCase{"AnEmptyQuote", u"'' x", true, false, {}, u"'\u2068\u2069' x", 1, 3, u""},
        // A pasted terminator or initiator gets one more of ours.
        ShownCase{"APastedTerminator",
                  u"'a\u2069\u202E' x",
                  true,
                  false,
                  {},
                  u"'\u2068\u2068a\u2069\u202E\u2069' x",
                  3,
                  6,
                  u"a\u2069\u202E"},
        ShownCase{"APastedInitiator",
                  u"'\u2067a' x",
                  true,
                  false,
                  {},
                  u"'\u2068\u2067a\u2069\u2069' x",
                  0,
                  7,
                  u"'\u2067a'"},
        ShownCase{"NothingQuoted", u"it's", true, false, {}, u"it's", 1, 3, u"t'"},
        ShownCase{"NoApostrophe",
                  u"Too many open files",
                  true,
                  false,
                  {},
                  u"Too many open files",
                  0,
                  3,
                  u"Too"},
        ShownCase{"NotIsolatedWhereNotAsked", u"'abc' x", false, false, {}, u"'abc' x", 0, 2, u"'a"},
        ShownCase{"Empty", u"", true, true, {}, u"", 0, 0, u""},
        // The system's edit: CR LF line ends, and the box's own breaks.
        ShownCase{
            "EachLineEndCrLf", u"ab\ncd\r\nef", false, true, {}, u"ab\r\ncd\r\nef", 1, 5, u"b\nc"},
        ShownCase{"BrokenInsideTheQuote",
                  u"'abcd' x",
                  true,
                  true,
                  {3},
                  u"'\u2068a\r\nbcd\u2069' x",
                  2,
                  7,
                  u"abc"},
        ShownCase{"BrokenBeforeAnIsolate",
                  u"'ab' x",
                  true,
                  true,
                  {1},
                  u"'\r\n\u2068ab\u2069' x",
                  0,
                  5,
                  u"'a"},
        ShownCase{"BrokenTwice", u"abcdef", false, true, {2, 4}, u"ab\r\ncd\r\nef", 1, 9, u"bcde"},
        ShownCase{"ARangePastTheEnd", u"ab", false, true, {}, u"ab", 1, 7, u"b"}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

}  // namespace
