#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace runtime {

// Converts a text to a signed 32-bit integer: leading spaces, at most one
// sign, then decimal digits within the 32-bit range or hexadecimal digits
// after "$", "x" or "0x" (any case) up to FFFFFFFF, read as a two's-complement
// pattern. Nothing else may follow. Throws ConvertError with the message
// "'<text>' is not a valid integer value" (a NUL in the text shown as U+2400).
std::int32_t StrToInt(std::string_view text);

// The same conversion, answering nothing instead of throwing.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

}  // namespace runtime
