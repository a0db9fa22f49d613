/*
 * Turns three brightness texts into levels, builds the image from them and writes it to a file
 * byte by byte. Conversion and building finish before the file is created, so a text that does not
 * convert leaves an existing file as it was. A failure during writing leaves a partly written file
 * behind.
 */
#include "eeprom/SaveEepromImage.h"

#include "eeprom/PercentToLevel.h"
#include "runtime/ByteFile.h"
#include "runtime/StrToInt.h"

namespace eeprom {
namespace {

// The texts in their order, so that the first bad one is the one named.
EepromImage EepromImageFromTexts(std::string_view min_text, std::string_view med_text,
                                 std::string_view max_text)
{
    // Separate statements fix the order of conversion, which the arguments of a single call would
    // not. "50" is 127.5 and becomes 128, the even neighbour.
    const std::uint8_t brightness_min = PercentToLevel(runtime::StrToInt(min_text));
    const std::uint8_t brightness_med = PercentToLevel(runtime::StrToInt(med_text));
    const std::uint8_t brightness_max = PercentToLevel(runtime::StrToInt(max_text));
    return BuildEepromImage(brightness_min, brightness_med, brightness_max);
}

}  // namespace

void WriteEepromImage(const EepromImage& image, const std::string& path,
                      runtime::FileSystem& file_system)
{
    runtime::ByteFile f(file_system);
    f.Create(path);
    for (std::size_t offset = 0; offset < image.size(); ++offset) {
        f.Seek(static_cast<std::int64_t>(offset));
        f.Write(image[offset]);
    }
    // Closing here lets a failed close throw; the destructor, which closes after an earlier throw,
    // drops that result.
    f.Close();
}

void SaveEepromImage(std::string_view min_text, std::string_view med_text, std::string_view max_text,
                     const std::string& path, runtime::FileSystem& file_system)
{
    WriteEepromImage(EepromImageFromTexts(min_text, med_text, max_text), path, file_system);
}

}  // namespace eeprom
