#pragma once

#include <string_view>

struct HWND__;

namespace toolkit::native {

// Sets what the system's accessibility proxy reports as the control's
// description, through the system's annotation service (Dynamic
// Annotation); empty clears it. A system without the service leaves the
// control as it was: the description only adds to what a reader is told.
void SetAccessibleDescription(HWND__* control, std::wstring_view description);

// Clears a description before the control's window goes: the service keeps
// it apart from the window. Loads nothing where none was ever set.
void ForgetAccessibleDescription(HWND__* control);

}  // namespace toolkit::native
