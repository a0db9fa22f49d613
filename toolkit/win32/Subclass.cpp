/*
 * Routes a system control's messages to a handler through the common controls' subclass chain,
 * with the Subclass's own address as the callback's data.
 */
#include "toolkit/win32/Subclass.h"

#include "toolkit/Dispatch.h"

#include <windows.h>
#include <commctrl.h>

namespace toolkit::native {

struct SubclassProcedure {
    static LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR, DWORD_PTR data)
    {
        auto& subclass = *reinterpret_cast<Subclass*>(data);
        // The control's own procedure still answers this last message.
        if (message == WM_NCDESTROY) subclass.Release();
        // Stays 0 when the handler ends without giving a result.
        LRESULT result = 0;
        Dispatch([&] { result = subclass.handler_(control, message, wparam, lparam); });
        return result;
    }
};

Subclass::Subclass(HWND__* control, Handler handler) : control_(control), handler_(std::move(handler))
{
    // Procedure and id 0 together identify the subclass: a second Subclass on the same control
    // would replace this data, not stack.
    SetWindowSubclass(control_, &SubclassProcedure::Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

Subclass::~Subclass()
{
    Release();
}

void Subclass::Release()
{
    if (control_) RemoveWindowSubclass(control_, &SubclassProcedure::Procedure, 0);
    control_ = nullptr;
}

}  // namespace toolkit::native
