#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text rules shared by every platform's window code, on UTF-8 text.
namespace toolkit {

// The executable's file name up to its first full stop, every character
// after the first in lower case ("Project_Tormik.exe" gives "Project_tormik").
std::string TitleFromFileName(std::string_view file_name);

// The message with a full stop appended when its last character's code is
// above that of the full stop.
std::string WithFullStop(std::string_view message);

// The text between the message's first and last apostrophe wrapped in
// Unicode isolates, so that direction controls pasted into it cannot reorder
// the rest of the message. Only the screen gets them: copied, the message
// is the one given.
std::string WithQuoteIsolated(std::string_view message);

// The isolates WithQuoteIsolated puts into a message: `opening` first-strong
// isolates (U+2068, one UTF-16 unit each) right after its first apostrophe
// and `closing` terminators (U+2069) right before its last; none of either
// where it quotes nothing. A box maps what is shown back to what it was
// given with these, whatever isolates the quoted text itself holds.
struct QuoteIsolation {
    std::size_t opening = 0;
    std::size_t closing = 0;
};
QuoteIsolation QuoteIsolationOf(std::string_view message);

// Where those isolates lie in the shown message, counted in the units of the
// platform's text (UTF-16 on both), from where the given message's first and
// last apostrophes lie in them: the opening run right after the first, which
// nothing before it moves, and the closing run right before the last, moved
// by the opening run. Both empty where the message quotes nothing.
struct IsolateRuns {
    std::size_t opening_start = 0, opening_end = 0, closing_start = 0, closing_end = 0;
    bool Contain(std::size_t at) const;
};
IsolateRuns IsolateRunsOf(std::string_view message, std::size_t first_apostrophe,
                          std::size_t last_apostrophe);

// The message the error display shows for a failure's message, shortened as
// the command line's messages are (runtime::Shortened); its box isolates the
// quoted text on screen.
std::string ErrorText(std::string_view message);

}  // namespace toolkit
