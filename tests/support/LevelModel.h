#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace test_support {

// True where long double is the 80-bit extended format the model relies on.
inline constexpr bool HasExtendedLongDouble = std::numeric_limits<long double>::digits == 64;

// An independent model of the level: the percentage times 2.55 in 80-bit
// extended precision, rounded to nearest even (the default rounding mode,
// which the tests never change), its low 8 bits. llrintl rounds as
// nearbyintl does without saving and restoring the exception flags, about
// twenty times faster: the whole 32-bit range takes seconds, not minutes.
inline std::uint8_t ExtendedPrecisionLevel(std::int32_t percent)
{
    const long double product = static_cast<long double>(percent) * 2.55L;
    const std::int64_t rounded = std::llrintl(product);
    return static_cast<std::uint8_t>(rounded & 0xFF);
}

}  // namespace test_support
