/*
 * Checks the conversion of a percentage to an 8-bit level in two ways: against a table of known
 * results, and against an extended-precision model over a large sample of the 32-bit range. The
 * table fixes rounding and wrapping independently of the model.
 */
#include "eeprom/PercentToLevel.h"
#include "support/LevelModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

struct Row {
    std::int32_t percent;
    int level;

    friend void PrintTo(const Row& r, std::ostream* os) { *os << r.percent << "%"; }
};

class PercentToLevelTable : public testing::TestWithParam<Row> {};

TEST_P(PercentToLevelTable, GivesTheExactLevel)
{
    EXPECT_EQ(eeprom::PercentToLevel(GetParam().percent), GetParam().level);
}

// For example, -5 % gives -12.75, rounded to -13, and 256 - 13 is 243; 101 % gives 257.55, rounded
// to 258, which wraps to 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, PercentToLevelTable,
    testing::Values(
        // Halfway products go to the even neighbour: 25.5, 76.5, 127.5, 178.5, 229.5.
        Row{0, 0x00}, Row{1, 0x03}, Row{2, 0x05}, Row{10, 0x1A}, Row{20, 0x33}, Row{30, 0x4C},
        Row{50, 0x80}, Row{70, 0xB2}, Row{90, 0xE6}, Row{99, 0xFC}, Row{100, 0xFF},
        // Outside 0..100 the rounded product wraps to 8 bits.
        Row{-5, 243}, Row{-10, 230}, Row{101, 2}, Row{-1, 253},
        // The ends: 5476083299.85 rounds to 5476083300, -5476083302.4 to -5476083302.
        Row{INT32_MAX, 100}, Row{INT32_MIN, 154}));

// The stride's counter is 64 bits wide so that stepping past INT32_MAX cannot overflow.
TEST(PercentToLevelModel, AgreesWithExtendedPrecisionOnADenseSample)
{
    for (std::int32_t percent = -200000; percent <= 200000; ++percent)
        ASSERT_EQ(eeprom::PercentToLevel(percent), test_support::ExtendedPrecisionLevel(percent))
            << percent;
    // A stride through the whole range, ends included.
    for (std::int64_t percent = INT32_MIN; percent <= INT32_MAX; percent += 65537)
        ASSERT_EQ(eeprom::PercentToLevel(static_cast<std::int32_t>(percent)),
                  test_support::ExtendedPrecisionLevel(static_cast<std::int32_t>(percent)))
            << percent;
    ASSERT_EQ(eeprom::PercentToLevel(INT32_MAX), test_support::ExtendedPrecisionLevel(INT32_MAX));
}

}  // namespace
