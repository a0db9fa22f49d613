#pragma once

#include "eeprom/EepromImage.h"
#include "runtime/FileSystem.h"

#include <string>
#include <string_view>

namespace eeprom {

// The file the image is saved to, relative to the current directory.
inline constexpr const char* EepromFileName = "generated_eeprom.bin";

// Converts the three texts (minimum, medium, maximum) to integers and their
// levels, in that order, and lays out the image. Throws
// runtime::ConvertError for a text that is not an integer.
EepromImage EepromImageFromTexts(std::string_view min_text, std::string_view med_text,
                                 std::string_view max_text);

// Converts the three field texts (minimum, medium, maximum) to levels and
// writes the image to `path`, byte by byte at its offsets. All three texts
// are converted before the file is touched. Throws runtime::ConvertError for
// a text that is not an integer and runtime::InOutError when the file cannot
// be created, positioned, written or closed; bytes already written stay.
void SaveEepromImage(std::string_view min_text, std::string_view med_text,
                     std::string_view max_text, const std::string& path = EepromFileName,
                     runtime::FileSystem& file_system = runtime::SystemFileSystem());

}  // namespace eeprom
