#include "cli/ReadReport.h"

#include <cstdio>

namespace cli {
namespace {

constexpr const char* kLevelNames[] = {"minimum", "medium", "maximum"};

std::string LevelLine(const char* name, const eeprom::LevelReading& reading)
{
    char line[160];
    if (reading.percent)
        std::snprintf(line, sizeof line, "  %-7s%5d %%  (level 0x%02X)\n", name, *reading.percent,
                      reading.level);
    else
        std::snprintf(line, sizeof line,
                      "  %-7s    - %%  (level 0x%02X, given by no percentage; the nearest, "
                      "%d %%, gives 0x%02X)\n",
                      name, reading.level, reading.nearest_percent, reading.nearest_level);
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
    std::string report = name + ": EEPROM image of a brightness regulator\n";
    for (std::size_t i = 0; i < image.levels.size(); ++i)
        report += LevelLine(kLevelNames[i], image.levels[i]);
    return report + FollowingLine(dump);
}

}  // namespace cli
