#pragma once

#include <functional>

struct HWND__;

namespace toolkit::native {

// Runs `change`, which answers whether it changed the control's value, and
// answers the same. Where the value changed and the control raised no
// value-change event of its own meanwhile (Wine's edit and up-down controls
// raise none), the system's event is raised for the control, so that a
// reader following it hears the new value once.
bool ChangeValue(HWND__* control, const std::function<bool()>& change);

}  // namespace toolkit::native
