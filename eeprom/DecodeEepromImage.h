#pragma once

#include "eeprom/EepromImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace eeprom {

// More than the largest EEPROM holds: an input longer than this is no dump
// of one, and is read no further.
inline constexpr std::uint64_t LargestEeprom = std::uint64_t{16} << 20;  // 16 MiB

// The start of an input that may hold an image (a file, or a dump of a whole
// EEPROM), taken in pieces as they are read: its first nine bytes are kept,
// of the rest only how many there are and whether every one is erased (0xFF),
// so that an input of any length needs no more memory than this.
class EepromDump {
public:
    void Append(std::span<const std::uint8_t> bytes);

    // How many more bytes could still change what DecodeEepromImage says:
    // none once a misplaced filler byte has ruled an image out, and at most
    // one past LargestEeprom, which is enough to refuse the input as too
    // long. An endless input is so decided as soon as it can be.
    std::uint64_t wanted() const;

    std::uint64_t size() const { return head_size_ + following_; }
    // The first min(size(), 9) bytes.
    std::span<const std::uint8_t> head() const { return {head_.data(), head_size_}; }
    std::uint64_t following() const { return following_; }
    bool following_erased() const { return following_erased_; }

private:
    EepromImage head_{};
    std::size_t head_size_ = 0;
    std::uint64_t following_ = 0;
    bool following_erased_ = true;
};

// "1 byte", "9 bytes": how the messages and reports about an input count it.
std::string ByteCount(std::uint64_t count);

// The value of an erased EEPROM byte.
inline constexpr std::uint8_t ErasedByte = 0xFF;

// A stored level and the percentage from 0 to 100 that gives it. Every
// percentage gives a different level, so that percentage is unique; a level
// no percentage gives carries the nearest one instead.
struct LevelReading {
    std::uint8_t level = 0;
    std::optional<std::int32_t> percent;  // the one percentage that gives `level`
    std::int32_t nearest_percent = 0;     // level / 2.55 rounded: `percent` where there is one
    std::uint8_t nearest_level = 0;       // the level `nearest_percent` gives
};

// The percentage from 0 to 100 whose level is `level`, if there is one.
std::optional<std::int32_t> LevelToPercent(std::uint8_t level);

LevelReading ReadLevel(std::uint8_t level);

// The three levels of an image: minimum, medium, maximum.
struct DecodedEepromImage {
    std::array<LevelReading, 3> levels;
};

// Raised for an input that is not an image; what() says why.
class NotAnEepromImage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks that the dump starts with an image (nine bytes, the filler bytes in
// place) and reads its levels; the bytes that follow it do not matter, only
// their number, which no EEPROM has beyond LargestEeprom. Throws
// NotAnEepromImage: the first misplaced filler byte (however short the
// input: that byte decides it), too short, or too long.
DecodedEepromImage DecodeEepromImage(const EepromDump& dump);

}  // namespace eeprom
