#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The widest line the program writes: one less than an 80-column console, which
// would otherwise wrap a full line and show an empty one after it.
inline constexpr std::size_t HelpWidth = 79;

// The columns `text` takes on a console: one for each character.
std::size_t Columns(std::string_view text);

// `paragraph` broken between words into lines of at most `width` columns
// (a longer word stands alone), with no single word left on the last line
// where the line before it can spare one.
std::vector<std::string> Wrapped(std::string_view paragraph, std::size_t width);

// The text's lines, each ended: an empty one, or one that starts with a
// space (a command to type), is kept as it is; every other one is a
// paragraph wrapped to `width`.
std::string WrappedText(std::string_view text, std::size_t width);

// A message as lines of at most `width` columns, each ended, every line
// after the first indented by two spaces: broken only at a single space,
// so that every other character, runs of spaces included, is shown as
// given, and a word longer than a line (an echoed value) stands whole on a
// line of its own.
std::string WrappedMessage(std::string_view message, std::size_t width);

}  // namespace cli
