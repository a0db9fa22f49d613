#include "eeprom/DecodeEepromImage.h"

#include "eeprom/PercentToLevel.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace eeprom {
namespace {

constexpr std::size_t kMinOffset = 3;  // the levels sit at offsets 3, 4 and 5

bool IsLevelOffset(std::size_t offset)
{
    return offset >= kMinOffset && offset < kMinOffset + 3;
}

std::string Hex(std::uint8_t byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// The offset of the first byte of `head` where a filler byte belongs but
// another stands.
std::optional<std::size_t> MisplacedFiller(std::span<const std::uint8_t> head)
{
    for (std::size_t offset = 0; offset < head.size(); ++offset) {
        if (!IsLevelOffset(offset) && head[offset] != FillerByte) return offset;
    }
    return std::nullopt;
}

// level / 2.55 = level x 20 / 51, rounded; never halfway, as 40 x level is
// even and 51 x an odd number is odd.
std::int32_t NearestPercent(std::uint8_t level)
{
    return (std::int32_t{level} * 40 + 51) / 102;
}

}  // namespace

std::string ByteCount(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

void EepromDump::Append(std::span<const std::uint8_t> bytes)
{
    const std::size_t kept = std::min(bytes.size(), head_.size() - head_size_);
    std::copy_n(bytes.begin(), kept, head_.begin() + static_cast<std::ptrdiff_t>(head_size_));
    head_size_ += kept;
    const auto rest = bytes.subspan(kept);
    following_ += rest.size();
    following_erased_ =
        following_erased_ &&
        std::all_of(rest.begin(), rest.end(), [](std::uint8_t byte) { return byte == ErasedByte; });
}

std::uint64_t EepromDump::wanted() const
{
    if (MisplacedFiller(head()) || size() > LargestEeprom) return 0;
    return LargestEeprom + 1 - size();
}

std::optional<std::int32_t> LevelToPercent(std::uint8_t level)
{
    // A percentage p gives `level` only when |p x 2.55 - level| <= 0.5, that
    // is when p is level / 2.55 rounded.
    const std::int32_t percent = NearestPercent(level);
    if (PercentToLevel(percent) != level) return std::nullopt;
    return percent;
}

LevelReading ReadLevel(std::uint8_t level)
{
    const std::int32_t nearest = NearestPercent(level);
    return {level, LevelToPercent(level), nearest, PercentToLevel(nearest)};
}

DecodedEepromImage DecodeEepromImage(const EepromDump& dump)
{
    const auto head = dump.head();
    if (const auto offset = MisplacedFiller(head))
        throw NotAnEepromImage("offset " + std::to_string(*offset) + " holds " + Hex(head[*offset]) +
                               " where the filler byte " + Hex(FillerByte) + " belongs");
    if (head.size() < EepromImage{}.size())
        throw NotAnEepromImage("too short: " + ByteCount(dump.size()) + ", an image has " +
                               ByteCount(EepromImage{}.size()));
    if (dump.size() > LargestEeprom)
        throw NotAnEepromImage("longer than " + std::to_string(LargestEeprom >> 20) + " MiB (" +
                               ByteCount(LargestEeprom) + "), more than any EEPROM holds");
    return {{ReadLevel(head[kMinOffset]), ReadLevel(head[kMinOffset + 1]),
             ReadLevel(head[kMinOffset + 2])}};
}

}  // namespace eeprom
