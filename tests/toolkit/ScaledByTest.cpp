/*
 * Checks scaling by a ratio with rounding to the nearest: 11 * 144 / 96 is 16.5, giving 17.
 */
#include "toolkit/ScaledBy.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaledBy, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(toolkit::ScaledBy(13, 17, 13), 17);
    EXPECT_EQ(toolkit::ScaledBy(1, 3, 2), 2);
    EXPECT_EQ(toolkit::ScaledBy(-1, 3, 2), -2);
    EXPECT_EQ(toolkit::ScaledBy(11, 144, 96), 17);
    EXPECT_EQ(toolkit::ScaledBy(10, 14, 13), 11);
}

}  // namespace
