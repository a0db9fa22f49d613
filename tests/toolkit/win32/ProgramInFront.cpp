// Another program on the desktop in front of the one tested: a window of
// its own, titled with its command line, brought to the foreground; it ends
// when the window is closed.
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) return 1;
    const HWND window = CreateWindowExW(0, L"Static", argv[1], WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                        300, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) return 1;
    SetForegroundWindow(window);
    // WM_CLOSE destroys it, as it does every window left to the default.
    MSG message;
    while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
