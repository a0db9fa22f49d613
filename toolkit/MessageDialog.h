#pragma once

#include <string_view>

namespace toolkit {

class Form;

// A modal box owned by `owner`, which stays disabled while the box is up
// (also with the owner minimised or another program in front) and which the
// box is centred on, with the message, no icon and one OK button; returns
// when the user has closed it. Its whole message is shown, long tokens
// broken at any character, and can be selected; Ctrl+C copies the selection
// or, with none, the whole message, as given.
void ShowMessageBox(const Form& owner, std::string_view title, std::string_view text);

// The same box with the error icon; on screen the quoted text is isolated
// (ShownText). Without an owner where there is no form to own it: the main
// form failed to be made.
void ShowErrorBox(const Form* owner, std::string_view title, std::string_view text);

}  // namespace toolkit
