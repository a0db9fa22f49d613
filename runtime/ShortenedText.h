#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The one shortening rule for messages, on UTF-8 text: the window's error
// display and the command line's messages shorten a long message alike.
namespace runtime {

// Where each character of a UTF-8 text starts; a byte that starts no valid
// sequence counts as a character of its own, so nothing is ever lost.
std::vector<std::size_t> CharacterStarts(std::string_view text);

// Past MaxShownLength characters (code points) the middle of a message gives
// way to one "…", its start and end kept.
inline constexpr std::size_t MaxShownLength = 400;
std::string Shortened(std::string_view message);

}  // namespace runtime
