#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one shortening rule for messages, on UTF-8 text: the window's error
// display and the command line's messages shorten a long message alike.
namespace runtime {

// Past MaxShownLength characters (code points) the middle of a message gives
// way to one "…", its start and end kept.
inline constexpr std::size_t MaxShownLength = 400;
std::string Shortened(std::string_view message);

}  // namespace runtime
