/*
 * Cuts an overlong message at character starts, so no UTF-8 sequence is split.
 */
#include "runtime/ShortenedText.h"

#include "runtime/Utf8.h"

namespace runtime {

std::string Shortened(std::string_view message)
{
    const std::vector<std::size_t> starts = CharacterStarts(message);
    if (starts.size() <= MaxShownLength) return std::string(message);
    // With 401 characters the head is 0 to 199 and the tail starts at 201: one character gives way
    // to the ellipsis.
    const std::size_t head_end = starts[MaxShownLength / 2];
    const std::size_t tail_start = starts[starts.size() - MaxShownLength / 2];
    std::string shown(message.substr(0, head_end));
    shown += "\u2026";
    shown += message.substr(tail_start);
    return shown;
}

}  // namespace runtime
