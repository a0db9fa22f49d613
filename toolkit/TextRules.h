#pragma once

#include "runtime/ShortenedText.h"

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

// The shortening rule, shared with the command line.
using runtime::MaxShownLength;
using runtime::Shortened;

// The text between the message's first and last apostrophe wrapped in
// Unicode isolates, so that direction controls pasted into it cannot reorder
// the rest of the message.
std::string WithQuoteIsolated(std::string_view message);

// The text the error display shows for a failure's message.
std::string ErrorText(std::string_view message);

}  // namespace toolkit

namespace toolkit {

// What the error display shows for a failure that carries no message.
inline constexpr std::string_view UnknownFailureText = "The action failed for an unknown reason.";

}  // namespace toolkit
