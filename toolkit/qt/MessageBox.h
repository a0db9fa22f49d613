#pragma once

#include <string_view>

namespace toolkit {

// A modal box with the message, no icon and one OK button; returns when the
// user has closed it.
void ShowMessageBox(std::string_view title, std::string_view text);

// The same box with the error icon.
void ShowErrorBox(std::string_view title, std::string_view text);

}  // namespace toolkit
