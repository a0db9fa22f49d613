#pragma once

#include <string>
#include <string_view>

struct HWND__;

namespace toolkit {

// The window that owns every box and is disabled while one is up, whatever
// window is active: the main window registers itself, and nullptr when it
// goes.
void SetBoxOwner(HWND__* owner);

// A modal box owned by the registered window, with the message, no icon and one
// OK button; returns when the user has closed it. Its text can be selected,
// and Ctrl+C copies the selection or, with none, the whole message, as
// given.
void ShowMessageBox(std::string_view title, std::string_view text);

// The same box with the error icon; on screen the quoted text is isolated
// (WithQuoteIsolated).
void ShowErrorBox(std::string_view title, std::string_view text);

// The process's current folder, with the system's separators.
std::string CurrentFolder();

}  // namespace toolkit
