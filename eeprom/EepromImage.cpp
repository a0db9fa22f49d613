/*
 * Places the levels as given, without a range check: 0, 128, 255 yields 7F 7F 7F 00 80 FF 7F 7F
 * 7F.
 */
#include "eeprom/EepromImage.h"

namespace eeprom {

EepromImage BuildEepromImage(std::uint8_t brightness_min, std::uint8_t brightness_med,
                             std::uint8_t brightness_max)
{
    return {FillerByte,     FillerByte, FillerByte, brightness_min, brightness_med,
            brightness_max, FillerByte, FillerByte, FillerByte};
}

}  // namespace eeprom
