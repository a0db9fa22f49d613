#pragma once

#include <cstdint>

namespace toolkit {

// value x numerator / denominator, rounded to nearest with halves away from
// zero, as layouts are scaled on every platform; named apart from the
// system's MulDiv on Windows.
constexpr int ScaledBy(int value, int numerator, int denominator)
{
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace toolkit
