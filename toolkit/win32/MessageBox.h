#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// A modal system message box owned by the active window, with the message,
// no icon and one OK button; returns when the user has closed it. Its text
// is copied with Ctrl+C, as every system box allows.
void ShowMessageBox(std::string_view title, std::string_view text);

// The same box with the error icon.
void ShowErrorBox(std::string_view title, std::string_view text);

// The process's current folder, with the system's separators.
std::string CurrentFolder();

}  // namespace toolkit
