#pragma once

#include "toolkit/Dispatch.h"

#include <windows.h>

#include <cstdint>

namespace toolkit::native {

// The window procedure of every window of ours whose creation parameter is
// the object it belongs to. The object is known to the window from
// WM_NCCREATE on and is handed its handle then, so that what the system sends
// while the window is being made (WM_CREATE, WM_SIZE, WM_SETFONT...) already
// reaches it under the right handle; at WM_NCDESTROY both let go, so that
// nothing the object does later goes to a window that is gone. Each message
// runs in the application's dispatch, no failure crossing into the system.
//
// The object offers, to this procedure only (befriended):
//   void Attach(HWND__* window);   // its window, or nullptr once it is gone
//   std::intptr_t HandleMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);
// HandleMessage passes what it leaves alone to the window's default procedure.
template <typename Owner>
struct WindowProcedure {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message == WM_NCCREATE) {
            auto* created =
                static_cast<Owner*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
            created->Attach(window);
        }
        auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Before WM_NCCREATE (WM_GETMINMAXINFO), and once the object has let
        // its window go, the system answers alone.
        if (!owner) return DefWindowProcW(window, message, wparam, lparam);
        LRESULT result = 0;
        Dispatch([&] { result = owner->HandleMessage(message, wparam, lparam); });
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            owner->Attach(nullptr);
        }
        return result;
    }
};

// Registers the class `name` of windows on this procedure, once: the arrow
// cursor and what `describe` adds (styles, icons, background, extra bytes);
// false where the system refuses it.
template <typename Owner, typename Describe>
bool RegisterWindowClass(const wchar_t* name, Describe describe)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    if (GetClassInfoExW(instance, name, &window_class)) return true;
    window_class.lpfnWndProc = &WindowProcedure<Owner>::Procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = name;
    describe(window_class);
    return RegisterClassExW(&window_class) != 0;
}

}  // namespace toolkit::native
