#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz_reference {

// The text-to-integer conversion written again from its rules, by another
// method: the digits are kept as a string, their leading zeros dropped, and
// the magnitude judged by its length and by comparing it, as text, with the
// limit; only then is the value read.
inline std::optional<std::int32_t> Convert(std::string_view text)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return std::nullopt;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    std::string_view rest = text.substr(at);
    bool hex = false;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        hex = true;
        rest.remove_prefix(1);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        hex = true;
        rest.remove_prefix(2);
    }
    if (rest.empty()) return std::nullopt;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    for (const char c : rest)
        if (c == '\0' || !std::strchr(allowed, c)) return std::nullopt;

    std::string digits(rest.substr(std::min(rest.find_first_not_of('0'), rest.size() - 1)));
    if (hex) {
        if (digits.size() > 8) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(std::stoull(digits, nullptr, 16));
        const std::uint32_t pattern = negative ? ~bits + 1u : bits;
        std::int32_t value;
        std::memcpy(&value, &pattern, sizeof value);
        return value;
    }
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return std::nullopt;
    const long long magnitude = std::stoll(digits);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace fuzz_reference
