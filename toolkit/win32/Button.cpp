#include "toolkit/win32/Button.h"

#include "toolkit/win32/Application.h"

#include <windows.h>
#include <commctrl.h>

namespace toolkit::native {

// Enter on the focused button: the dialog navigation would send it to the
// window as its default command; the button asks for it and clicks.
struct ButtonSubclass {
    static bool IsEnter(const MSG* message)
    {
        return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR, DWORD_PTR data)
    {
        auto* button = reinterpret_cast<Button*>(data);
        LRESULT result = 0;
        Application::Dispatch([&] {
            result = DefSubclassProc(window, message, wparam, lparam);
            if (message == WM_GETDLGCODE && IsEnter(reinterpret_cast<const MSG*>(lparam)))
                result |= DLGC_WANTMESSAGE;
            const bool repeated = (lparam & (1 << 30)) != 0;
            if (message == WM_KEYDOWN && wparam == VK_RETURN && !repeated) button->Clicked();
        });
        return result;
    }
};

Button::Button(HWND__* handle) : Control(handle)
{
    SetWindowSubclass(Handle(), &ButtonSubclass::Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

Button::~Button()
{
    RemoveWindowSubclass(Handle(), &ButtonSubclass::Procedure, 0);
}

void Button::Clicked()
{
    if (surface_.OnClick) Application::Dispatch(surface_.OnClick);
}

std::optional<std::intptr_t> Button::Notified(unsigned message, std::uintptr_t wparam, std::intptr_t)
{
    if (message != WM_COMMAND || HIWORD(wparam) != BN_CLICKED) return std::nullopt;
    Clicked();
    return 0;
}

}  // namespace toolkit::native
