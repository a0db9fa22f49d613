#include "runtime/ShortenedText.h"

namespace runtime {

std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < text.size()) {
        starts.push_back(i);
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::size_t next = i + 1;
        while (next < text.size() && next < i + length &&
               (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        i = next == i + length ? next : i + 1;
    }
    return starts;
}

std::string Shortened(std::string_view message)
{
    const std::vector<std::size_t> starts = CharacterStarts(message);
    if (starts.size() <= MaxShownLength) return std::string(message);
    const std::size_t head_end = starts[MaxShownLength / 2];
    const std::size_t tail_start = starts[starts.size() - MaxShownLength / 2];
    std::string shown(message.substr(0, head_end));
    shown += "\u2026";
    shown += message.substr(tail_start);
    return shown;
}

}  // namespace runtime
