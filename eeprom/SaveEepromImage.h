#pragma once

#include "eeprom/EepromImage.h"
#include "runtime/FileSystem.h"

#include <string>
#include <string_view>

namespace eeprom {

// The file the image is saved to, relative to the current directory.
inline constexpr const char* EepromFileName = "generated_eeprom.bin";

// Writes the image to `path`, byte by byte at its offsets. Throws
// runtime::InOutError when the file cannot be created, positioned, written or
// closed; bytes already written stay.
void WriteEepromImage(const EepromImage& image, const std::string& path,
                      runtime::FileSystem& file_system);

// Converts the three field texts (minimum, medium, maximum) to levels and
// writes the image as WriteEepromImage does. All three texts are converted
// before the file is touched. Throws runtime::ConvertError for a text that is
// not an integer, and what WriteEepromImage throws.
void SaveEepromImage(std::string_view min_text, std::string_view med_text, std::string_view max_text,
                     const std::string& path = EepromFileName,
                     runtime::FileSystem& file_system = runtime::SystemFileSystem());

}  // namespace eeprom
