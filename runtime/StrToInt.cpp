#include "runtime/StrToInt.h"

#include "runtime/ConvertError.h"

#include <string>

namespace runtime {
namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accumulates digits of the given base from `digits`; answers nothing when
// there are none, when a character is not a digit or when the value passes
// `limit`.
std::optional<std::uint64_t> ParseMagnitude(std::string_view digits, unsigned base, std::uint64_t limit)
{
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
        if (value > limit) return std::nullopt;  // stays far below 2^64
    }
    return value;
}

bool StartsHex(std::string_view text, std::size_t& prefix_length)
{
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        prefix_length = 1;
        return true;
    }
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        prefix_length = 2;
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);

    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    std::size_t prefix_length = 0;
    if (StartsHex(rest, prefix_length)) {
        const auto pattern = ParseMagnitude(rest.substr(prefix_length), 16, 0xFFFFFFFFu);
        if (!pattern) return std::nullopt;
        // Unsigned negation wraps, so "-$80000000" is INT32_MIN and
        // "-$FFFFFFFF" is 1.
        std::uint32_t bits = static_cast<std::uint32_t>(*pattern);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto magnitude = ParseMagnitude(rest, 10, limit);
    if (!magnitude) return std::nullopt;
    const auto signed_magnitude = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
}

std::int32_t StrToInt(std::string_view text)
{
    if (const auto value = TryStrToInt(text)) return *value;
    // A NUL would end the message early: it is shown as the symbol for NUL.
    std::string shown;
    for (const char c : text) shown += c == '\0' ? std::string_view("\u2400") : std::string_view(&c, 1);
    throw ConvertError("'" + shown + "' is not a valid integer value");
}

}  // namespace runtime
