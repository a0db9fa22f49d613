#pragma once

#include "eeprom/DecodeEepromImage.h"

#include <string>

namespace cli {

// What `--read` prints for an image read from `name` (shown as given): the
// three levels with their percentages, and what follows the image in a
// longer dump.
std::string ReadReport(const std::string& name, const eeprom::EepromDump& dump,
                       const eeprom::DecodedEepromImage& image);

}  // namespace cli
