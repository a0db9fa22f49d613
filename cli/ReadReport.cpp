#include "cli/ReadReport.h"

#include "cli/HelpText.h"
#include "eeprom/PercentToLevel.h"

#include <cstdio>

namespace cli {
namespace {

constexpr const char* kLevelNames[] = {"minimum", "medium", "maximum"};

// A level no percentage gives lies between the levels of two neighbouring
// percentages, which may be equally near it (0x04, between 0x03 of 1 % and
// 0x05 of 2 %): both are named, so that none is singled out.
std::int32_t PercentBelow(const eeprom::LevelReading& reading)
{
    return reading.nearest_level > reading.level ? reading.nearest_percent - 1
                                                 : reading.nearest_percent;
}

std::string LevelLine(const char* name, const eeprom::LevelReading& reading)
{
    char line[96];
    if (reading.percent) {
        std::snprintf(line, sizeof line, "  %-7s%5d %%  (level 0x%02X)\n", name, *reading.percent,
                      reading.level);
    } else {
        const std::int32_t below = PercentBelow(reading);
        std::snprintf(line, sizeof line,
                      "  %-7s    - %%  (level 0x%02X, between %d %% (0x%02X) and %d %% (0x%02X))\n",
                      name, reading.level, below, eeprom::PercentToLevel(below), below + 1,
                      eeprom::PercentToLevel(below + 1));
    }
    return line;
}

std::string FollowingLine(const eeprom::EepromDump& dump)
{
    if (dump.following() == 0) return "";
    const std::string bytes = eeprom::ByteCount(dump.following());
    if (dump.following_erased()) return "  followed by " + bytes + ", all erased (0xFF)\n";
    return "  followed by " + bytes + ", not all erased: other data than 0xFF\n";
}

}  // namespace

std::string ReadReport(const std::string& name, const eeprom::EepromDump& dump,
                       const eeprom::DecodedEepromImage& image)
{
    std::string report = WrappedMessage(name + ": EEPROM image of a brightness regulator", HelpWidth);
    for (std::size_t i = 0; i < image.levels.size(); ++i)
        report += LevelLine(kLevelNames[i], image.levels[i]);
    return report + FollowingLine(dump);
}

}  // namespace cli
