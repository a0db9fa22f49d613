#pragma once

#include <cstdint>

namespace eeprom {

// The brightness level for a percentage: percent x 2.55 exactly, rounded half
// to even, its low 8 bits. Defined for every 32-bit input; values outside
// 0..100 wrap (-5 gives 243, 101 gives 2).
std::uint8_t PercentToLevel(std::int32_t percent);

}  // namespace eeprom
