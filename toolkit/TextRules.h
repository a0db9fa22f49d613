#pragma once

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

// The message the error display shows for a failure's message, shortened as
// the command line's messages are (runtime::Shortened); its box isolates the
// quoted text on screen (ShownText).
std::string ErrorText(std::string_view message);

}  // namespace toolkit
