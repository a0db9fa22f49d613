// How long a paste of N characters takes in a brightness field, with and
// without the program's layer:
//   bench_win32_paste plain  N   a plain edit control of the field's style and font
//   bench_win32_paste field  N   the real window's field, its change rule and error box
//   bench_win32_paste layer  N   the real window's field with no change rule
// Prints one line of figures: when the paste returned, when the field was
// drawn with the text, and when the error box was up. The paste runs on a thread of its own, so that
// a paste that never returns is reported after TIMEOUT seconds (argument 3,
// 60 by default) rather than waited for.
#include "app/U_Tormik.h"
#include "app/U_TormikLayout.h"
#include "runtime/win32/Utf16.h"
#include "toolkit/Application.h"
#include "toolkit/win32/Form.h"
#include "toolkit/win32/NumericEdit.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    std::string mode;
    std::size_t length = 0;
    Clock::time_point start;
    double box_after_ms = -1;  // when the error box was first up
    double returned_after_ms = -1;
    double painted_after_ms = -1;  // the field drawn with its new text
};
Run run;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PutOnClipboard(const std::wstring& text)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

BOOL CALLBACK CloseBox(HWND window, LPARAM)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    if (run.box_after_ms < 0) run.box_after_ms = Since(run.start);
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// Closes the error box as soon as its own loop delivers the timer.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &CloseBox, 0);
}

void Paste(HWND edit)
{
    PutOnClipboard(std::wstring(run.length, L'7'));
    SendMessageW(edit, EM_SETSEL, 0, -1);
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, &OnTimer);
    run.start = Clock::now();
    SendMessageW(edit, WM_PASTE, 0, 0);
    run.returned_after_ms = Since(run.start);
    KillTimer(nullptr, timer);
    // The error box's loop has drawn the field already; a plain paste is
    // drawn by the next loop, here at once.
    UpdateWindow(edit);
    run.painted_after_ms = Since(run.start);
}

void PasteIntoPlainEdit()
{
    HWND window = CreateWindowExW(0, L"Static", L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                                  320, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"1",
                                WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_AUTOHSCROLL, 10, 10, 100, 20,
                                window, nullptr, GetModuleHandleW(nullptr), nullptr);
    HFONT font = CreateFontW(-TormikLayout.font_pixel_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, runtime::WideText(TormikLayout.font_family).c_str());
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    Paste(edit);
    DestroyWindow(window);
    DeleteObject(font);
}

DWORD WINAPI Measure(void*)
{
    int argc = 0;
    toolkit::Application application(argc, nullptr);
    if (run.mode == "plain") {
        PasteIntoPlainEdit();
        return 0;
    }
    TF_Tormik window;
    window.Native()->Show(SW_SHOWNORMAL);
    if (run.mode == "layer") window.E_med->OnChange = nullptr;
    Paste(window.E_med->Native()->Handle());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_win32_paste plain|field|layer N [TIMEOUT]\n");
        return 2;
    }
    run.mode = argv[1];
    run.length = std::stoul(argv[2]);
    const int timeout_s = argc > 3 ? std::stoi(argv[3]) : 60;
    HANDLE thread = CreateThread(nullptr, 0, &Measure, nullptr, 0, nullptr);
    if (WaitForSingleObject(thread, static_cast<DWORD>(timeout_s) * 1000) != WAIT_OBJECT_0) {
        std::printf("paste %8zu characters, %-5s: not drawn after %d s\n", run.length, run.mode.c_str(),
                    timeout_s);
        std::fflush(stdout);
        ExitProcess(0);
    }
    std::printf("paste %8zu characters, %-5s: returned after %9.1f ms, drawn after %9.1f ms",
                run.length, run.mode.c_str(), run.returned_after_ms, run.painted_after_ms);
    if (run.box_after_ms >= 0) std::printf(" (error box up after %.1f ms)", run.box_after_ms);
    std::printf("\n");
    return 0;
}
