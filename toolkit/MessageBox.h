#pragma once

#include <string_view>

namespace toolkit {

// A modal box owned by the main window, with the message, no icon and one
// OK button; returns when the user has closed it. Its whole message is
// shown, long tokens broken at any character, and can be selected; Ctrl+C
// copies the selection or, with none, the whole message, as given.
void ShowMessageBox(std::string_view title, std::string_view text);

// The same box with the error icon; on screen the quoted text is isolated
// (WithQuoteIsolated).
void ShowErrorBox(std::string_view title, std::string_view text);

}  // namespace toolkit
