#pragma once

#include <string_view>

struct HWND__;

namespace toolkit::native {

// What the system's accessibility proxies report of a control in place of
// what they make of its window, set through the system's annotation service
// (Dynamic Annotation). A system without the service leaves the control as
// its window says: these only improve what a screen reader is told.
//
// Until a reader first asks a control for its object (WM_GETOBJECT) what is
// set for it is only kept, so that a run without a reader never loads the
// service (and COM with it); the request hands the kept values to the
// service before the proxy made for the reader looks for them. Everything
// set for a control is cleared as its window goes: the service keeps it
// apart from the window, whose handle the system may give to another.
enum class Annotated { Name, Value, Description };

// Sets one text; empty clears it.
void Annotate(HWND__* control, Annotated which, std::wstring_view text);

// The role a reader announces the control by, for Active Accessibility and
// UI Automation alike; OfItsClass clears it.
enum class Role { OfItsClass, SpinButton, Alert };
void Annotate(HWND__* control, Role role);

}  // namespace toolkit::native
