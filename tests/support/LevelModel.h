#pragma once

#include <bit>
#include <cstdint>

namespace test_support {

// An independent model of the level: the percentage times 2.55 as the 80-bit
// extended format computes it, rounded to nearest even, its low 8 bits. The
// format is worked in integers, so that the model holds on every processor,
// whatever its long double is: the constant is 2.55 rounded to a 64-bit
// significand, the product rounded to 64 significant bits, then to an
// integer. Nothing here shares the product's exact rational rule.
namespace extended {

__extension__ typedef unsigned __int128 Wide;

// Binary digits after the point of the constant's significand: 2.55 lies in
// [2, 4), so its 64-bit significand carries 62 of them.
inline constexpr int kFractionBits = 62;

// 2.55 x 2^62 = 51 x 2^60 / 5 rounded to the nearest integer. 51 x 2^60 is 1
// more than a multiple of 5, so the nearest lies just below 2.55.
inline constexpr Wide kSignificand = ((Wide{51} << 60) - 1) / 5;
static_assert(kSignificand >> 63 == 1 && kSignificand >> 64 == 0, "a 64-bit significand");

// VALUE / 2^BITS rounded to nearest, a tie to the even neighbour; BITS is 1
// to 127.
constexpr Wide RoundedShift(Wide value, int bits)
{
    const Wide quotient = value >> bits;
    const Wide remainder = value & ((Wide{1} << bits) - 1);
    const Wide half = Wide{1} << (bits - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// |percent| x 2.55 as the extended format holds it, then rounded to an
// integer. The exact product of a 32-bit magnitude and the significand has
// at most 96 bits; past 64 of them it is first rounded to 64.
constexpr std::uint64_t ExtendedProductRounded(std::uint32_t magnitude)
{
    const Wide exact = Wide{magnitude} * kSignificand;
    const auto high = static_cast<std::uint64_t>(exact >> 64);
    if (high == 0) return static_cast<std::uint64_t>(RoundedShift(exact, kFractionBits));
    const int excess = std::bit_width(high);
    // The rounded significand times 2^EXCESS, in units of 2^-62.
    return static_cast<std::uint64_t>(
        RoundedShift(RoundedShift(exact, excess), kFractionBits - excess));
}

}  // namespace extended

constexpr std::uint8_t ExtendedPrecisionLevel(std::int32_t percent)
{
    // Both roundings are symmetric about zero: the sign is put back last.
    const std::uint32_t magnitude =
        percent < 0 ? 0u - static_cast<std::uint32_t>(percent) : static_cast<std::uint32_t>(percent);
    const std::uint64_t rounded = extended::ExtendedProductRounded(magnitude);
    const std::uint64_t level = percent < 0 ? 0 - rounded : rounded;
    return static_cast<std::uint8_t>(level & 0xFF);
}

// Double precision gives 127 for 50 % and 229 for 90 %, rounding halves up
// 77 for 30 %: a model wrong in either way fails to compile.
static_assert(ExtendedPrecisionLevel(30) == 76 && ExtendedPrecisionLevel(50) == 128 &&
              ExtendedPrecisionLevel(90) == 230 && ExtendedPrecisionLevel(-10) == 230 &&
              ExtendedPrecisionLevel(-5) == 243 && ExtendedPrecisionLevel(101) == 2);

}  // namespace test_support
