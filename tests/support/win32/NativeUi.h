#pragma once

// Drives the system's own controls in-process, as the user's input arrives
// through the message loop: keys posted to the focused control and delivered
// with the dialog navigation, mouse presses, pastes through the clipboard,
// and the modal boxes found, read back and closed while they are up; and
// keys and clicks sent through the system's input queue as the drivers send
// them.

#include "runtime/win32/Utf16.h"
#include "toolkit/ShownText.h"
#include "toolkit/win32/Application.h"

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

// Delivers every waiting message, for at least `milliseconds`.
inline void Pump(HWND main_window, int milliseconds = 0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            toolkit::native::Application::Deliver(main_window, &message);
        if (milliseconds) Sleep(5);
    } while (std::chrono::steady_clock::now() < end);
}

// A key pressed and released on the focused control, with the character it
// types, as the keyboard driver and TranslateMessage would deliver it.
inline void PressKey(HWND main_window, WPARAM key, wchar_t typed = 0)
{
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    const LPARAM up = down | (1LL << 30) | (1LL << 31);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, down);
    Pump(main_window);
    if (typed) {
        PostMessageW(GetFocus(), WM_CHAR, typed, down);
        Pump(main_window);
    }
    PostMessageW(GetFocus(), WM_KEYUP, key, up);
    Pump(main_window);
}

// Characters typed into the focused control, one WM_CHAR each.
inline void Type(HWND main_window, const std::wstring& text)
{
    for (const wchar_t character : text) {
        PostMessageW(GetFocus(), WM_CHAR, character, 1);
        Pump(main_window);
    }
}

inline void SetClipboardText(const std::wstring& text)
{
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// Replaces the control's whole text with `text` through the clipboard.
inline void Paste(HWND control, const std::wstring& text)
{
    SetClipboardText(text);
    SendMessageW(control, EM_SETSEL, 0, -1);
    SendMessageW(control, WM_PASTE, 0, 0);
}

// A left press and release at a point of the control's client area, with
// `held_milliseconds` of messages delivered in between.
inline void Click(HWND main_window, HWND control, POINT at, int held_milliseconds = 0)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
    Pump(main_window, held_milliseconds);
    PostMessageW(control, WM_LBUTTONUP, 0, where);
    Pump(main_window);
}

// A click on the up (+1) or down (-1) arrow of a spinner, held for some time.
inline void ClickArrow(HWND main_window, HWND spinner, int direction, int held_milliseconds = 0)
{
    RECT area{};
    GetClientRect(spinner, &area);
    const POINT at{area.right / 2, direction > 0 ? area.bottom / 4 : area.bottom * 3 / 4};
    Click(main_window, spinner, at, held_milliseconds);
}

inline RECT PlaceInParent(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

inline std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Ctrl held on the thread's keyboard state while a key is pressed.
inline void PressWithControl(HWND window, WPARAM key, wchar_t typed)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PressKey(window, key, typed);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

inline std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// The selected part of an edit control's text.
inline std::wstring SelectedText(HWND edit)
{
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return WindowText(edit).substr(start, end - start);
}

inline std::wstring ClassName(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The window class of the program's boxes: the system's dialog class.
inline constexpr wchar_t kBoxClass[] = L"#32770";

// A top-level window of the class made by this thread, or null; FindWindow
// would also find those of the other tests running beside this one.
inline HWND ThreadWindowOfClass(const wchar_t* window_class)
{
    struct Search {
        const wchar_t* window_class;
        HWND found = nullptr;
    } search{window_class};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM into) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(into);
            if (ClassName(window) != search.window_class) return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What a modal box showed.
struct BoxReading {
    std::string title;
    std::string text;
    HWND owner = nullptr;
    HICON icon = nullptr;  // the visible icon, if any
    std::vector<std::string> buttons;
};

// The edit's text with its CR LF line ends as the message's LF.
inline std::wstring WithoutCr(std::wstring text)
{
    std::erase(text, L'\r');
    return text;
}

// A box's text without its line ends: the box breaks long lines itself.
inline std::wstring WithoutLineEnds(std::wstring text)
{
    std::erase(text, L'\r');
    std::erase(text, L'\n');
    return text;
}

// What a box shows of an error's message: its quote isolated.
inline std::wstring IsolatedOnScreen(const std::string& message)
{
    const std::wstring wide = runtime::WideText(message);
    const std::u16string shown = toolkit::ShownText({wide.begin(), wide.end()}, true).Shown();
    return {shown.begin(), shown.end()};
}

// The edit control of a box, which holds its text.
inline HWND BoxText(HWND box)
{
    return FindWindowExW(box, nullptr, L"Edit", nullptr);
}

namespace detail {

inline std::vector<BoxReading>& Readings()
{
    static std::vector<BoxReading> readings;
    return readings;
}

// What the test does with each box while it is up, before it is read and
// closed.
inline std::function<void(HWND)>& Inspection()
{
    static std::function<void(HWND)> inspection;
    return inspection;
}

inline BOOL CALLBACK ReadChild(HWND child, LPARAM into)
{
    auto& reading = *reinterpret_cast<BoxReading*>(into);
    if (!IsWindowVisible(child)) return TRUE;
    const std::wstring kind = ClassName(child);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
        reading.buttons.push_back(runtime::Utf8Text(WindowText(child)));
    } else if (_wcsicmp(kind.c_str(), L"Static") == 0 &&
               (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        reading.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    } else if (_wcsicmp(kind.c_str(), L"Edit") == 0) {
        reading.text = runtime::Utf8Text(WithoutCr(WindowText(child)));
    }
    return TRUE;
}

inline BOOL CALLBACK AnswerBox(HWND window, LPARAM)
{
    if (ClassName(window) != kBoxClass || !IsWindowVisible(window)) return TRUE;
    if (Inspection()) Inspection()(window);
    BoxReading reading;
    reading.title = runtime::Utf8Text(WindowText(window));
    reading.owner = GetWindow(window, GW_OWNER);
    EnumChildWindows(window, &ReadChild, reinterpret_cast<LPARAM>(&reading));
    Readings().push_back(reading);
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

inline void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // An inspection that delivers messages lets the timer in again.
    static bool answering = false;
    if (answering) return;
    answering = true;
    EnumThreadWindows(GetCurrentThreadId(), &AnswerBox, 0);
    answering = false;
}

}  // namespace detail

// Runs `action`; every box it raises is read and closed by a timer that the
// box's own modal loop delivers.
// `inspect`, if given, runs on each box while it is up, before it is read.
inline std::vector<BoxReading> AnswerBoxes(const std::function<void()>& action,
                                           const std::function<void(HWND)>& inspect = {})
{
    detail::Readings().clear();
    detail::Inspection() = inspect;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, &detail::OnTimer);
    action();
    KillTimer(nullptr, timer);
    detail::Inspection() = nullptr;
    return detail::Readings();
}

// Keys pressed and released through the system's input queue, as the
// keyboard driver delivers them: to the focus of the foreground window,
// with the keyboard state the keys themselves make. `keys` are pressed in
// order and released in reverse.
inline void SendKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (const WORD key : keys) add(key, 0);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) add(*key, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

enum class MouseButton { Left, Right };

// A click at a point of a window's client area through the system's input
// queue, as the mouse driver delivers it: to the window under the pointer,
// which moves there.
inline void SendClick(HWND window, POINT at, MouseButton button = MouseButton::Left)
{
    ClientToScreen(window, &at);
    // Absolute positions are in 65536ths of the primary screen.
    const auto scaled = [](LONG position, int metric) {
        return static_cast<LONG>(MulDiv(position, 65535, GetSystemMetrics(metric) - 1));
    };
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dx = scaled(at.x, SM_CXSCREEN);
    inputs[0].mi.dy = scaled(at.y, SM_CYSCREEN);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    const bool left = button == MouseButton::Left;
    inputs[1].mi.dwFlags = left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    inputs[2].mi.dwFlags = left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

// Whether Wine draws on a real (or virtual) X display rather than its null
// driver, which creates windows and measures text but draws nothing.
inline bool HasDisplay()
{
    return GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) > 0;
}

// The screen's device context while this lives, with `font` selected into
// it where one is given: what text is measured in.
class ScreenDc {
public:
    explicit ScreenDc(HFONT font = nullptr)
        : dc_(GetDC(nullptr)), previous_(font ? SelectObject(dc_, font) : nullptr)
    {
    }
    ~ScreenDc()
    {
        if (previous_) SelectObject(dc_, previous_);
        ReleaseDC(nullptr, dc_);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;

    operator HDC() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A control's font.
inline HFONT FontOf(HWND control)
{
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

// The colour on screen at a point of a window's client area.
inline COLORREF ScreenPixel(HWND window, POINT at)
{
    ClientToScreen(window, &at);
    return GetPixel(ScreenDc(), at.x, at.y);
}

}  // namespace test_support
