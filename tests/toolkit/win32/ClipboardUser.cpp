// Another program on the desktop using the clipboard: puts its command
// line's text there. Exits with 1 when the clipboard cannot be opened.
#include <windows.h>

#include <cstring>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || !OpenClipboard(nullptr)) return 1;
    EmptyClipboard();
    const SIZE_T bytes = (std::wcslen(argv[1]) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), argv[1], bytes);
    GlobalUnlock(memory);
    const bool set = SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    return set ? 0 : 1;
}
