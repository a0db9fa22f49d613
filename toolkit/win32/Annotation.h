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

// Sets one text; empty clears it. Until a reader first asks for one of the
// annotated controls the texts are only kept, so that a run without a
// reader never loads the service (and COM with it).
void Annotate(HWND__* control, Annotated which, std::wstring_view text);

// A reader asks an annotated control for its object (WM_GETOBJECT): the
// texts kept so far go to the service first, where the proxy made for the
// reader finds them.
void ObjectRequested();

// Clears every text before the control's window goes: the service keeps
// them apart from the window.
void ForgetAnnotations(HWND__* control);

}  // namespace toolkit::native
