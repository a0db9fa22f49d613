/*
 * Checks the UTF-8 helpers: decoding the first sequence of a text, listing the byte offsets where
 * characters start, and appending a code point. Malformed input is not an error: decoding answers
 * length 0, and the offsets step over it one byte at a time. The last test feeds appended text
 * back to the decoder, so the two must agree.
 */
#include "runtime/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
    const char* name;
    std::string text;
    // Length, not code, tells failure from success: a NUL character decodes to length 1 and code
    // 0, a failure to 0 and 0.
    std::size_t length;  // 0: no well-formed sequence
    char32_t code;

    // A failing case is reported by its name.
    friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }
};

class DecodeUtf8 : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8, ReadsTheFirstWellFormedSequenceOnly)
{
    const runtime::Utf8Sequence sequence = runtime::DecodeUtf8(GetParam().text);
    EXPECT_EQ(sequence.length, GetParam().length);
    EXPECT_EQ(sequence.code, GetParam().code);
}

// The overlong cases both spell U+002E, which fits in one byte. ED A0 80 would be the surrogate
// U+D800, and F4 90 80 80 would be 0x110000, one past the last code point. Literals are split
// before an "a" because a hex escape would take it as another digit.
INSTANTIATE_TEST_SUITE_P(Sequences, DecodeUtf8,
                         testing::Values(DecodeCase{"Ascii", "a.", 1, U'a'},
                                         DecodeCase{"Nul", std::string(1, '\0'), 1, 0},
                                         DecodeCase{"TwoBytes", "жx", 2, U'ж'},
                                         DecodeCase{"ThreeBytes", "\u20AC", 3, U'\u20AC'},
                                         DecodeCase{"FourBytes", "\U0001F600", 4, U'\U0001F600'},
                                         DecodeCase{"Highest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
                                         DecodeCase{"Empty", "", 0, 0},
                                         DecodeCase{"StrayContinuation",
                                                    "\x80"
                                                    "a",
                                                    0, 0},
                                         DecodeCase{"OverlongTwo", "\xC0\xAE", 0, 0},
                                         DecodeCase{"OverlongThree", "\xE0\x80\xAE", 0, 0},
                                         DecodeCase{"Surrogate", "\xED\xA0\x80", 0, 0},
                                         DecodeCase{"AboveTheLast", "\xF4\x90\x80\x80", 0, 0},
                                         DecodeCase{"NoLead", "\xF8\x88\x80\x80\x80", 0, 0},
                                         DecodeCase{"CutShort", "\xE2\x82", 0, 0},
                                         DecodeCase{"BrokenBy",
                                                    "\xE2"
                                                    "a\xAC",
                                                    0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterStarts, CountsEachByteOfNoCharacterAsOne)
{
    // The characters take 1, 2, 3 and 4 bytes, so they start at 0, 1, 3 and 6. In the next text
    // the overlong pair and the cut-off E2 82 count byte by byte, giving five starts.
    EXPECT_EQ(runtime::CharacterStarts("aж\u20AC\U0001F600"), (std::vector<std::size_t>{0, 1, 3, 6}));
    EXPECT_EQ(runtime::CharacterStarts("\xC0\xAE"
                                       "b\xE2\x82"),
              (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(runtime::CharacterStarts("").empty());
}

TEST(AppendUtf8, WritesWhatDecodeReads)
{
    // The numeric values sit at the edges where the encoded length changes: 0x7F takes one byte
    // and 0x80 two, 0x7FF two and 0x800 three, 0xFFFF three.
    for (const char32_t code :
         {U'a', U'ж', U'\u20AC', U'\U0001F600', char32_t{0x10FFFF}, char32_t{0x7F}, char32_t{0x80},
          char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFF}}) {
        // A new string for each code, since AppendUtf8 adds to what is there and the decoder reads
        // only the first sequence.
        std::string text;
        runtime::AppendUtf8(code, text);
        const runtime::Utf8Sequence sequence = runtime::DecodeUtf8(text);
        EXPECT_EQ(sequence.length, text.size());
        EXPECT_EQ(sequence.code, code);
    }
}

}  // namespace
