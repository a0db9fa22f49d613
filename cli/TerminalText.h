#pragma once

#include <string>
#include <string_view>

namespace cli {

// `text` made safe to show on a terminal: C0 controls, DEL and bytes that are
// not UTF-8 become \xHH, C1 controls and the bidirectional embeddings,
// overrides and isolates (U+202A to U+202E, U+2066 to U+2069) become \uHHHH,
// so that a pasted escape sequence cannot act on the terminal nor reorder the
// message around it. Everything else is kept as it is.
std::string TerminalText(std::string_view text);

}  // namespace cli
