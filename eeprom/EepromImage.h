#pragma once

#include <array>
#include <cstdint>

namespace eeprom {

// The nine bytes programmed into the regulator's EEPROM: three filler bytes,
// the minimum, medium and maximum levels, three filler bytes.
using EepromImage = std::array<std::uint8_t, 9>;

inline constexpr std::uint8_t FillerByte = 0x7F;

EepromImage BuildEepromImage(std::uint8_t brightness_min, std::uint8_t brightness_med,
                             std::uint8_t brightness_max);

}  // namespace eeprom
