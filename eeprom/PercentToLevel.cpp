#include "eeprom/PercentToLevel.h"

namespace eeprom {

std::uint8_t PercentToLevel(std::int32_t percent)
{
    // percent x 51 / 20 in 64 bits cannot overflow for any 32-bit input.
    const std::int64_t product = static_cast<std::int64_t>(percent) * 51;
    std::int64_t quotient = product / 20;
    std::int64_t remainder = product % 20;
    if (remainder < 0) {  // floor division, so 0 <= remainder < 20
        remainder += 20;
        quotient -= 1;
    }
    if (remainder > 10 || (remainder == 10 && (quotient & 1) != 0)) quotient += 1;
    return static_cast<std::uint8_t>(quotient & 0xFF);
}

}  // namespace eeprom
