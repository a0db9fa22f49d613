#include "toolkit/win32/Button.h"

#include "toolkit/Dispatch.h"

#include <windows.h>
#include <commctrl.h>

namespace toolkit::native {

namespace {

bool IsEnter(const MSG* message)
{
    return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

}  // namespace

// Enter on the focused button: the dialog navigation would send it to the
// window as its default command; the button asks for it and clicks.
Button::Button(HWND__* handle)
    : Control(handle),
      subclass_(handle,
                [this](HWND window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
                    LRESULT result = DefSubclassProc(window, message, wparam, lparam);
                    if (message == WM_GETDLGCODE && IsEnter(reinterpret_cast<const MSG*>(lparam)))
                        result |= DLGC_WANTMESSAGE;
                    const bool repeated = (lparam & (1 << 30)) != 0;
                    if (message == WM_KEYDOWN && wparam == VK_RETURN && !repeated) Clicked();
                    return result;
                })
{
}

void Button::Clicked()
{
    if (surface_.OnClick) Dispatch(surface_.OnClick);
}

std::optional<std::intptr_t> Button::Notified(unsigned message, std::uintptr_t wparam, std::intptr_t)
{
    if (message != WM_COMMAND || HIWORD(wparam) != BN_CLICKED) return std::nullopt;
    Clicked();
    return 0;
}

}  // namespace toolkit::native
