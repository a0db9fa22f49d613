// The floor for the window's start-up: the same controls of the stored
// layout at the same places, with the same texts and fonts, on the system's
// own controls, and nothing else: no change rule, no scaling, no colours.
#include "app/U_TormikLayout.h"

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>

namespace {

std::wstring Wide(std::string_view text)
{
    // UTF-16 never needs more units than UTF-8 has bytes, so the byte count is room enough. The
    // call returns the units written and the string shrinks to that: a Cyrillic word of 7 letters
    // goes from 14 to 7. Empty text gives 0 and stays empty.
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                                             static_cast<int>(text.size()), wide.data(),
                                                             static_cast<int>(wide.size()))));
    return wide;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Closing the window destroys it by default, and the quit message posted here is what ends the
    // loop in WinMain.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wparam, lparam);
}

HFONT Font(bool bold)
{
    // A negative height asks for the height of the characters, without the cell's internal
    // leading, so 11 stays 11 pixels of type.
    return CreateFontW(-TormikLayout.font_pixel_height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                       DEFAULT_CHARSET, 0, 0, 0, 0, Wide(TormikLayout.font_family).c_str());
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    // The spinner's class must be registered before the loop below creates one.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &Procedure;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = L"TormikFloor";
    RegisterClassExW(&window_class);

    // The layout gives the client area, 638 by 322, so the frame and title bar are added before
    // the window is created.
    RECT frame{0, 0, TormikLayout.client_width, TormikLayout.client_height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW);
    HWND window = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, L"TormikFloor",
                                  Wide(TormikLayout.caption).c_str(), WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    const HFONT font = Font(false);
    const HFONT bold = Font(true);
    // Handles by layout name, through which a spinner finds its field.
    std::map<std::string_view, HWND> made;
    for (const toolkit::ControlLayout& control : TormikLayout.controls) {
        const wchar_t* kind = WC_STATICW;
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD extended = 0;
        switch (control.kind) {
        case toolkit::ControlKind::NumericEdit:
            kind = WC_EDITW, style |= WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
            extended = WS_EX_CLIENTEDGE;
            break;
        case toolkit::ControlKind::Button:
            kind = WC_BUTTONW, style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        case toolkit::ControlKind::UpDown:
            kind = UPDOWN_CLASSW, style |= UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
            break;
        case toolkit::ControlKind::Label:
            break;
        }
        HWND handle = CreateWindowExW(extended, kind, Wide(control.text).c_str(), style, control.left,
                                      control.top, control.width, control.height, window, nullptr,
                                      instance, nullptr);
        // The control uses the font without owning it, so both fonts must outlive the window.
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(control.bold ? bold : font), FALSE);
        made[control.name] = handle;
        if (control.kind == toolkit::ControlKind::UpDown) {
            SendMessageW(handle, UDM_SETRANGE32, 0, 100);
            // The field must already be in the map: for a missing name the lookup would insert a
            // null handle, and the spinner would have no partner. Row order in the layout ensures
            // this.
            SendMessageW(handle, UDM_SETBUDDY, reinterpret_cast<WPARAM>(made[control.buddy]), 0);
        }
    }
    ShowWindow(window, show);
    // Paints now, without waiting for the loop to reach the paint message.
    UpdateWindow(window);
    MSG message;
    // Greater than zero stops the loop on the quit message, which gives 0, and on an error, which
    // gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and other dialog keys are handled here, and a message so handled must not be
        // dispatched a second time.
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    DeleteObject(bold);
    return 0;
}
