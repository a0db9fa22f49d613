#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace test_support {

// True where long double is the 80-bit extended format the model relies on.
inline constexpr bool HasExtendedLongDouble = std::numeric_limits<long double>::digits == 64;

// An independent model of the level: the percentage times 2.55 in 80-bit
// extended precision, rounded to nearest even, its low 8 bits.
inline std::uint8_t ExtendedPrecisionLevel(std::int32_t percent)
{
    const long double product = static_cast<long double>(percent) * 2.55L;
    const auto rounded = static_cast<std::int64_t>(std::nearbyintl(product));
    return static_cast<std::uint8_t>(rounded & 0xFF);
}

}  // namespace test_support
