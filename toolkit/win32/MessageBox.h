#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// A modal box owned by the active window, with the message, no icon and one
// OK button; returns when the user has closed it. Its text can be selected,
// and Ctrl+C copies the selection or, with none, the whole message.
void ShowMessageBox(std::string_view title, std::string_view text);

// The same box with the error icon.
void ShowErrorBox(std::string_view title, std::string_view text);

// The process's current folder, with the system's separators.
std::string CurrentFolder();

}  // namespace toolkit
