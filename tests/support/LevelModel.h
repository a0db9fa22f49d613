#pragma once

#include <bit>
#include <cstdint>

namespace test_support {

// An independent model of the level: the percentage times 2.55 as the 80-bit
// extended format computes it, rounded to nearest even, its low 8 bits. The
// format is worked in 64-bit integers, so that the model holds on every
// processor, whatever its long double is: the constant is 2.55 rounded to a
// 64-bit significand, the product rounded to 64 significant bits, then to an
// integer. Nothing here shares the product's exact rational rule.
namespace extended {

// Binary digits after the point of the constant's significand: 2.55 lies in
// [2, 4), so its 64-bit significand carries 62 of them.
inline constexpr int kFractionBits = 62;

// 2.55 x 2^62 = 51 x 2^60 / 5 rounded to the nearest integer: 51 x 2^60 is 1
// more than a multiple of 5, so the nearest lies just below 2.55. (51 x 2^60
// itself passes 64 bits; 51 x 2^60 - 1 = 50 x 2^60 + (2^60 - 1).)
inline constexpr std::uint64_t kSignificand =
    (std::uint64_t{10} << 60) + ((std::uint64_t{1} << 60) - 1) / 5;
static_assert(kSignificand >> 63 == 1, "a 64-bit significand");

// VALUE / 2^BITS rounded to nearest, a tie to the even neighbour; BITS is 1
// to 63.
constexpr std::uint64_t RoundedShift(std::uint64_t value, int bits)
{
    const std::uint64_t quotient = value >> bits;
    const std::uint64_t remainder = value & ((std::uint64_t{1} << bits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (bits - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// |percent| x 2.55 as the extended format holds it, then rounded to an
// integer. The exact product of a 32-bit magnitude and the significand, in
// units of 2^-62, has at most 96 bits: HIGH x 2^64 + LOW, with HIGH below
// 2^32. Past 64 bits it is first rounded to 64.
constexpr std::uint64_t ExtendedProductRounded(std::uint32_t magnitude)
{
    const std::uint64_t upper = magnitude * (kSignificand >> 32);
    const std::uint64_t lower = magnitude * (kSignificand & 0xFFFFFFFF);
    const std::uint64_t low = (upper << 32) + lower;
    const std::uint64_t high = (upper >> 32) + (low < lower ? 1 : 0);
    if (high == 0) return RoundedShift(low, kFractionBits);
    // EXCESS bits beyond 64 are rounded off the significand.
    const int excess = std::bit_width(high);
    const std::uint64_t significand = (high << (64 - excess)) | (low >> excess);
    const std::uint64_t dropped = low & ((std::uint64_t{1} << excess) - 1);
    const std::uint64_t half = std::uint64_t{1} << (excess - 1);
    const bool up = dropped > half || (dropped == half && (significand & 1) != 0);
    // A significand of all ones rounded up is 2^64: the product is then a
    // power of two, 2^(64 + EXCESS - 62), already an integer.
    if (up && significand == UINT64_MAX) return std::uint64_t{1} << (64 + excess - kFractionBits);
    return RoundedShift(significand + (up ? 1 : 0), kFractionBits - excess);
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
