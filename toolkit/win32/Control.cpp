#include "toolkit/win32/Control.h"

#include <windows.h>

namespace toolkit::native {

// A child window's user data is the application's: the system's control
// classes keep their state elsewhere.
Control::Control(HWND__* handle) : handle_(handle)
{
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Control::~Control()
{
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

Control* Control::Of(HWND__* child)
{
    return child ? reinterpret_cast<Control*>(GetWindowLongPtrW(child, GWLP_USERDATA)) : nullptr;
}

std::optional<std::intptr_t> Control::Notified(unsigned, std::uintptr_t, std::intptr_t)
{
    return std::nullopt;
}

}  // namespace toolkit::native
