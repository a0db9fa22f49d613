/*
 * Checks the reading of a nine-byte EEPROM image: three filler bytes 0x7F, three levels, three
 * more fillers, and then whatever else the dump holds. Bytes are appended to an EepromDump in one
 * or more pieces; it keeps the first nine, summarises the rest and tells how many more bytes are
 * worth reading. DecodeEepromImage then either yields the levels or throws NotAnEepromImage with
 * the reason. The mapping from a level back to a percentage is tested on its own, against the
 * forward rule.
 */
#include "eeprom/DecodeEepromImage.h"
#include "eeprom/PercentToLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

eeprom::EepromDump DumpOf(const Bytes& bytes)
{
    eeprom::EepromDump dump;
    dump.Append(bytes);
    return dump;
}

// Turns the exception into its message. An image that decodes gives "decoded", which matches no
// expected reason, so a missing refusal fails the comparison.
std::string Refusal(const eeprom::EepromDump& dump)
{
    try {
        eeprom::DecodeEepromImage(dump);
    } catch (const eeprom::NotAnEepromImage& error) {
        return error.what();
    }
    return "decoded";
}

TEST(LevelToPercent, IsTheExactInverseOverEveryLevel)
{
    // Which percentages give each level, counted by the forward rule.
    std::map<int, std::vector<std::int32_t>> givers;
    for (std::int32_t percent = 0; percent <= 100; ++percent)
        givers[eeprom::PercentToLevel(percent)].push_back(percent);
    // An inverse exists only if no two percentages share a level. This also justifies taking
    // front() below as the sole giver.
    for (const auto& [level, percents] : givers) ASSERT_EQ(percents.size(), 1u) << level;

    // An int counter, because a std::uint8_t could never exceed 255 and the loop would not end.
    // Just 101 of the 256 levels have a percentage, so both branches are taken.
    for (int level = 0; level <= 255; ++level) {
        const auto found = givers.find(level);
        const auto percent = eeprom::LevelToPercent(static_cast<std::uint8_t>(level));
        // The dereference in the message is evaluated only when the check fails, which is when a
        // percentage is present.
        if (found == givers.end())
            EXPECT_FALSE(percent.has_value()) << "level " << level << " gave " << *percent;
        else
            EXPECT_EQ(percent, found->second.front()) << "level " << level;
    }
}

TEST(ReadLevel, ALevelNoPercentageGivesNamesTheNearest)
{
    for (int level = 0; level <= 255; ++level) {
        const auto reading = eeprom::ReadLevel(static_cast<std::uint8_t>(level));
        // No percentage from 0 to 100 lands closer to the level.
        int best = 256;
        // Brute force over all percentages gives the smallest possible distance; 256 is a valid
        // start because two levels differ by at most 255.
        for (std::int32_t percent = 0; percent <= 100; ++percent)
            best = std::min(best, std::abs(eeprom::PercentToLevel(percent) - level));
        // Compares distances, not percentages, so this loop accepts either neighbour when two are
        // equally near. The case of level 4 below settles such a tie.
        EXPECT_EQ(std::abs(reading.nearest_level - level), best) << level;
        EXPECT_EQ(reading.nearest_level, eeprom::PercentToLevel(reading.nearest_percent));
        EXPECT_EQ(reading.percent.has_value(), reading.nearest_level == level) << level;
    }
    // One away from both neighbours; the higher percentage is expected.
    const auto four = eeprom::ReadLevel(4);  // between 1 % (3) and 2 % (5)
    EXPECT_FALSE(four.percent.has_value());
    EXPECT_EQ(four.nearest_percent, 2);
    EXPECT_EQ(four.nearest_level, 5);
}

TEST(DecodeEepromImage, ReadsTheLevelsWhateverFollows)
{
    // 0x4C is 76, from 30 % (76.5 rounded to even), and 0xB2 is 178, from 70 % (178.5 likewise).
    // No percentage gives 4.
    const Bytes image{0x7F, 0x7F, 0x7F, 0x4C, 0xB2, 0x04, 0x7F, 0x7F, 0x7F};
    const auto decoded = eeprom::DecodeEepromImage(DumpOf(image));
    EXPECT_EQ(decoded.levels[0].percent, 30);
    EXPECT_EQ(decoded.levels[1].percent, 70);
    EXPECT_EQ(decoded.levels[2].level, 4);
    EXPECT_FALSE(decoded.levels[2].percent.has_value());

    Bytes dump = image;
    dump.resize(64, 0xFF);
    EXPECT_EQ(eeprom::DecodeEepromImage(DumpOf(dump)).levels[1].percent, 70);
}

TEST(EepromDump, KeepsTheHeadAndSumsUpTheRestAcrossPieces)
{
    eeprom::EepromDump dump;
    dump.Append(Bytes{0x7F, 0x7F, 0x7F, 0x00});
    // Five of these seven bytes complete the nine-byte head; the two 0xFF left over are the first
    // that count as following.
    dump.Append(Bytes{0x80, 0xFF, 0x7F, 0x7F, 0x7F, 0xFF, 0xFF});  // the image ends inside
    EXPECT_EQ(dump.size(), 11u);
    EXPECT_EQ(Bytes(dump.head().begin(), dump.head().end()),
              (Bytes{0x7F, 0x7F, 0x7F, 0x00, 0x80, 0xFF, 0x7F, 0x7F, 0x7F}));
    EXPECT_EQ(dump.following(), 2u);
    EXPECT_TRUE(dump.following_erased());
    // A single byte other than 0xFF ends the erased state, even one equal to the filler, and the
    // count goes on from 2 to 4.
    dump.Append(Bytes{0xFF, 0x7F});
    EXPECT_EQ(dump.following(), 4u);
    EXPECT_FALSE(dump.following_erased());
}

struct RefusalCase {
    // Shown through PrintTo in failures. The suite has no name generator, so tests are numbered
    // and labels may contain blanks.
    std::string label;
    Bytes bytes;
    std::string why;

    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }
};

class DecodeRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(DecodeRefusal, SaysWhy)
{
    EXPECT_EQ(Refusal(DumpOf(GetParam().bytes)), GetParam().why);
}

// A wrong filler is reported at its lowest offset and outranks the length. The eight-byte row has
// its fillers right as far as they go, so there the length decides.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DecodeRefusal,
    testing::Values(RefusalCase{"empty", {}, "too short: 0 bytes, an image has 9 bytes"},
                    RefusalCase{"one byte", {0x7F}, "too short: 1 byte, an image has 9 bytes"},
                    RefusalCase{"eight bytes",
                                {0x7F, 0x7F, 0x7F, 0, 0, 0, 0x7F, 0x7F},
                                "too short: 8 bytes, an image has 9 bytes"},
                    RefusalCase{"first filler",
                                {0x00, 0x7F, 0x7F, 0, 0, 0, 0x7F, 0x7F, 0x7F},
                                "offset 0 holds 0x00 where the filler byte 0x7F belongs"},
                    RefusalCase{"last filler",
                                {0x7F, 0x7F, 0x7F, 0, 0, 0, 0x7F, 0x7F, 0xFF, 0xFF},
                                "offset 8 holds 0xFF where the filler byte 0x7F belongs"},
                    RefusalCase{"the first of two",
                                {0x7F, 0x7F, 0x7E, 0, 0, 0, 0x00, 0x7F, 0x7F},
                                "offset 2 holds 0x7E where the filler byte 0x7F belongs"},
                    // Decided by that byte, whatever else comes or not.
                    RefusalCase{"a short one with a misplaced filler",
                                {0x7F, 0x00},
                                "offset 1 holds 0x00 where the filler byte 0x7F belongs"}));

// An input grown piece by piece, as it is read, to `size` bytes: an image,
// then erased bytes.
eeprom::EepromDump ImageFollowedUpTo(std::uint64_t size)
{
    eeprom::EepromDump dump;
    dump.Append(Bytes{0x7F, 0x7F, 0x7F, 0x00, 0x80, 0xFF, 0x7F, 0x7F, 0x7F});
    const Bytes erased(1 << 16, 0xFF);
    // The last piece is cut to what is missing: for 16777216 bytes, 255 full blocks follow the
    // nine-byte image and then one of 65527. A size below nine still gives the whole image.
    while (dump.size() < size)
        dump.Append(
            std::span(erased).first(std::min<std::uint64_t>(erased.size(), size - dump.size())));
    return dump;
}

TEST(EepromDump, WantsWhatCanStillChangeTheVerdictAndNoMore)
{
    // One more than the largest size, because that extra byte is what shows a dump to be too long.
    // Bytes already held are subtracted, so two good fillers leave LargestEeprom - 1.
    EXPECT_EQ(eeprom::EepromDump{}.wanted(), eeprom::LargestEeprom + 1);
    EXPECT_EQ(DumpOf({0x7F, 0x7F}).wanted(), eeprom::LargestEeprom - 1);
    EXPECT_EQ(DumpOf({0x00}).wanted(), 0u);  // no image, whatever follows
    EXPECT_EQ(DumpOf({0x7F, 0x7F, 0x7F, 1, 2, 3, 0x7F, 0x7F, 0x00}).wanted(), 0u);
    EXPECT_EQ(ImageFollowedUpTo(eeprom::LargestEeprom).wanted(), 1u);
    EXPECT_EQ(ImageFollowedUpTo(eeprom::LargestEeprom + 1).wanted(), 0u);
}

TEST(DecodeEepromImage, ADumpAsLargeAsTheLargestEepromIsReadAndOneByteMoreIsRefused)
{
    const eeprom::EepromDump largest = ImageFollowedUpTo(eeprom::LargestEeprom);
    // The second level is 0x80, or 128, which 50 % gives: 127.5 rounds to the even neighbour.
    EXPECT_EQ(eeprom::DecodeEepromImage(largest).levels[1].percent, 50);
    EXPECT_EQ(largest.following(), eeprom::LargestEeprom - 9);
    EXPECT_TRUE(largest.following_erased());
    EXPECT_EQ(Refusal(ImageFollowedUpTo(eeprom::LargestEeprom + 1)),
              "longer than 16 MiB (16777216 bytes), more than any EEPROM holds");
}

}  // namespace
