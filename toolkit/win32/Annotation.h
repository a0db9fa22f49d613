#pragma once

#include <string_view>

struct HWND__;

namespace toolkit::native {

// Texts the system's accessibility proxy reports of a control in place of
// what it makes of the control's window, set through the system's
// annotation service (Dynamic Annotation). A system without the service
// leaves the control as its window says: these only improve what a screen
// reader is told.
enum class Annotated { Name, Value, Description };

// Sets one text; empty clears it.
void Annotate(HWND__* control, Annotated which, std::wstring_view text);

// Clears every text before the control's window goes: the service keeps
// them apart from the window. Loads nothing where none was ever set.
void ForgetAnnotations(HWND__* control);

}  // namespace toolkit::native
