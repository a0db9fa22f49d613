#include "toolkit/win32/MessageDialog.h"

#include "toolkit/MulDiv.h"
#include "toolkit/win32/Application.h"
#include "runtime/win32/Utf16.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace toolkit::win32 {
namespace {

constexpr int kTextId = 100;  // clear of IDOK and IDCANCEL
constexpr int kIconId = 101;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
constexpr DWORD kDialogExtendedStyle = WS_EX_DLGMODALFRAME;
// The system's own classes, by the atoms a dialog template names them with.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
// Text drawn as a multi-line edit lays it out: any character breaks a token
// wider than the line.
constexpr UINT kAsTheEditDraws = DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL;

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    auto* box = reinterpret_cast<MessageDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!box) return FALSE;
    std::intptr_t result = FALSE;
    Application::Dispatch([&] { result = box->HandleMessage(dialog, message, wparam, lparam); });
    return result;
}

LRESULT CALLBACK TextSubclass(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR data)
{
    if (message == WM_NCDESTROY) RemoveWindowSubclass(control, &TextSubclass, 0);
    LRESULT result = 0;
    Application::Dispatch([&] {
        result = reinterpret_cast<MessageDialog*>(data)->HandleTextMessage(control, message, wparam,
                                                                           lparam);
    });
    return result;
}

// Lines break after the spaces, and a token wider than the line at any
// character. Wine's own rule, without this, keeps a token's end on the line
// with the words after it up to their space, past the line's end.
int CALLBACK BreakAtSpaces(LPWSTR text, int current, int length, int action)
{
    const auto space = [&](int at) { return text[at] == L' ' || text[at] == L'\t'; };
    switch (action) {
    case WB_ISDELIMITER:
        return current < length && space(current);
    case WB_LEFT:
        // The start of the word before `current`, or 0 for none on the line.
        for (int at = current - 1; at > 0; --at)
            if (space(at - 1)) return at;
        return 0;
    default:  // WB_RIGHT
        for (int at = current; at < length; ++at)
            if (space(at)) return at;
        return length;
    }
}

// An LF without its CR becomes CR LF, as the edit control wants its line
// ends; `added` gets the place of every CR put in.
std::wstring WithCrLf(const std::wstring& text, std::vector<std::size_t>& added)
{
    std::wstring shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
            added.push_back(shown.size());
            shown += L'\r';
        }
        shown += text[i];
    }
    return shown;
}

NONCLIENTMETRICSW NonClientMetrics()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics;
}

RECT WorkArea(HWND owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// A device context of the screen with a font selected, for measuring.
class Measuring {
public:
    explicit Measuring(HFONT font) : screen_(GetDC(nullptr)), previous_(SelectObject(screen_, font)) {}
    ~Measuring()
    {
        SelectObject(screen_, previous_);
        ReleaseDC(nullptr, screen_);
    }
    Measuring(const Measuring&) = delete;
    Measuring& operator=(const Measuring&) = delete;

    int LineHeight() const
    {
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen_, &metrics);
        return metrics.tmHeight;
    }
    // The extent of the text, broken into lines no wider than `width` when
    // one is given.
    SIZE Extent(const std::wstring& text, int width = 0) const
    {
        RECT area{0, 0, width, 0};
        DrawTextW(screen_, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | kAsTheEditDraws | (width ? DT_WORDBREAK : 0));
        return {area.right, area.bottom};
    }

private:
    HDC screen_;
    HGDIOBJ previous_;
};

// The width the caption needs for the title: its text in the caption font,
// the close button, and as much again for the caption's own padding.
int TitleWidth(const std::wstring& title)
{
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    HFONT caption = CreateFontIndirectW(&metrics.lfCaptionFont);
    int width = 0;
    {
        const Measuring measuring(caption);
        width = measuring.Extent(title).cx;
    }
    DeleteObject(caption);
    return width + 2 * metrics.iCaptionWidth + 2 * GetSystemMetrics(SM_CXFIXEDFRAME);
}

// Dialog template items are aligned on 32 bits.
void AlignTo32Bits(std::vector<WORD>& data)
{
    if (data.size() % 2) data.push_back(0);
}

void AppendText(std::vector<WORD>& data, const std::wstring& text)
{
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
}

template <typename Header>
void AppendHeader(std::vector<WORD>& data, const Header& header)
{
    const std::size_t at = data.size();
    data.resize(at + sizeof header / sizeof(WORD));
    std::memcpy(data.data() + at, &header, sizeof header);
}

// One control, its place given later in pixels.
void AppendItem(std::vector<WORD>& data, WORD window_class, DWORD style, int id,
                const std::wstring& text)
{
    AlignTo32Bits(data);
    DLGITEMTEMPLATE item{};
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = static_cast<WORD>(id);
    AppendHeader(data, item);
    data.push_back(0xFFFF);
    data.push_back(window_class);
    AppendText(data, text);
    data.push_back(0);  // no creation data
}

}  // namespace

// The box's places in pixels, worked out before it is created.
struct MessageDialog::Layout {
    RECT icon{};
    RECT text{};
    RECT button{};
    SIZE window{};
    bool scrolls = false;
};

MessageDialog::MessageDialog(Icon icon, std::string_view title, std::string_view text)
    : icon_(icon), title_(runtime::WideText(title)), given_(runtime::WideText(text)), shown_(WithCrLf(given_, added_))
{
}

MessageDialog::~MessageDialog()
{
    if (own_font_) DeleteObject(font_);
}

void MessageDialog::Run(HWND__* owner)
{
    // The owner's font is the window's; without one, the system's font for
    // messages.
    font_ = owner ? reinterpret_cast<HFONT>(SendMessageW(owner, WM_GETFONT, 0, 0)) : nullptr;
    if (!font_) {
        const NONCLIENTMETRICSW metrics = NonClientMetrics();
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        own_font_ = true;
    }
    const Layout layout = Arrange(owner);
    layout_ = &layout;
    const std::vector<WORD> dialog = Template(layout);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), owner,
                            &DialogProcedure, reinterpret_cast<LPARAM>(this));
    layout_ = nullptr;
}

MessageDialog::Layout MessageDialog::Arrange(HWND__* owner) const
{
    const Measuring measuring(font_);
    const int line = measuring.LineHeight();
    const int margin = line;
    const SIZE button{MulDiv(75, line, 13), MulDiv(23, line, 13)};
    const SIZE icon = icon_ == Icon::Error
                          ? SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}
                          : SIZE{0, 0};
    const int icon_room = icon.cx ? icon.cx + margin : 0;

    RECT frame{};
    AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExtendedStyle);
    const RECT work = WorkArea(owner);
    // The widest and highest the text may be with the box inside the work
    // area, a margin left around it.
    const int widest = std::max<int>(Width(work) - 2 * margin - Width(frame) - 2 * margin - icon_room, line);
    const int highest =
        std::max<int>(Height(work) - 2 * margin - Height(frame) - 3 * margin - button.cy, line);

    const int title_width = TitleWidth(title_);
    const int title_room = title_width - Width(frame) - 2 * margin - icon_room;
    // One pixel more for the caret at the end of the widest line.
    const int wanted = std::max<int>(measuring.Extent(shown_).cx + 1, title_room);
    Layout layout;
    int text_width = std::clamp(wanted, 1, widest);
    int text_height = std::max<int>(measuring.Extent(shown_, text_width).cy, line);
    int edit_width = text_width;
    if (text_height > highest) {
        layout.scrolls = true;
        text_width = std::max<int>(text_width - GetSystemMetrics(SM_CXVSCROLL), 1);
        text_height = highest;
    }

    const int content_height = std::max<int>(text_height, icon.cy);
    const int client_width =
        std::max<int>({2 * margin + icon_room + edit_width, button.cx + 2 * margin,
                  title_width - Width(frame)});
    layout.icon = {margin, margin, margin + icon.cx, margin + icon.cy};
    layout.text = {margin + icon_room, margin, margin + icon_room + edit_width, margin + text_height};
    const int button_left = (client_width - button.cx) / 2;
    const int button_top = 2 * margin + content_height;
    layout.button = {button_left, button_top, button_left + button.cx, button_top + button.cy};
    layout.window = {client_width + Width(frame), button_top + button.cy + margin + Height(frame)};
    return layout;
}

std::vector<unsigned short> MessageDialog::Template(const Layout& layout) const
{
    std::vector<WORD> data;
    DLGTEMPLATE header{};
    header.style = kDialogStyle;
    header.dwExtendedStyle = kDialogExtendedStyle;
    header.cdit = icon_ == Icon::Error ? 3 : 2;
    AppendHeader(data, header);
    data.push_back(0);  // no menu
    data.push_back(0);  // the dialog class
    AppendText(data, title_);
    if (icon_ == Icon::Error) AppendItem(data, kStaticClass, SS_ICON, kIconId, L"");
    // No horizontal scrolling: the edit wraps its lines.
    AppendItem(data, kEditClass,
               ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | WS_TABSTOP |
                   (layout.scrolls ? WS_VSCROLL | ES_AUTOVSCROLL : 0),
               kTextId, L"");
    AppendItem(data, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, L"OK");
    return data;
}

void MessageDialog::Place(HWND__* dialog, HWND__* owner, const Layout& layout) const
{
    // Centred on the owner, kept inside the work area.
    const RECT work = WorkArea(owner);
    RECT around = work;
    if (owner) GetWindowRect(owner, &around);
    const int left = std::clamp<int>(around.left + (Width(around) - layout.window.cx) / 2, work.left,
                                     std::max<int>(work.left, work.right - layout.window.cx));
    const int top = std::clamp<int>(around.top + (Height(around) - layout.window.cy) / 2, work.top,
                                    std::max<int>(work.top, work.bottom - layout.window.cy));
    SetWindowPos(dialog, nullptr, left, top, layout.window.cx, layout.window.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    const auto place = [&](int id, const RECT& rect) {
        HWND control = GetDlgItem(dialog, id);
        MoveWindow(control, rect.left, rect.top, Width(rect), Height(rect), FALSE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    };
    if (icon_ == Icon::Error)
        SendMessageW(place(kIconId, layout.icon), STM_SETICON,
                     reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    HWND text = place(kTextId, layout.text);
    // The text fills the edit as it was measured: no margins (the font
    // setting gives it some).
    SendMessageW(text, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SendMessageW(text, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(&BreakAtSpaces));
    SetWindowTextW(text, shown_.c_str());
    SetWindowSubclass(text, &TextSubclass, 0, reinterpret_cast<DWORD_PTR>(this));
    HWND button = place(IDOK, layout.button);
    SetWindowSubclass(button, &TextSubclass, 0, reinterpret_cast<DWORD_PTR>(this));
    SetFocus(button);
}

std::intptr_t MessageDialog::HandleMessage(HWND__* dialog, unsigned message, std::uintptr_t wparam,
                                           std::intptr_t)
{
    switch (message) {
    case WM_INITDIALOG:
        Place(dialog, GetWindow(dialog, GW_OWNER), *layout_);
        return FALSE;  // the focus is set
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

std::intptr_t MessageDialog::HandleTextMessage(HWND__* control, unsigned message,
                                               std::uintptr_t wparam, std::intptr_t lparam)
{
    const bool control_held = GetKeyState(VK_CONTROL) < 0;
    switch (message) {
    case WM_GETDLGCODE:
        // Tab, Enter and Esc belong to the box, not to the multi-line edit.
        return DefSubclassProc(control, message, wparam, lparam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    case WM_KEYDOWN:
        if (control_held && (wparam == 'C' || wparam == VK_INSERT)) {
            Copy(GetParent(control));
            return 0;
        }
        if (control_held && wparam == 'A') {
            SendDlgItemMessageW(GetParent(control), kTextId, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters Ctrl+A and Ctrl+C type: handled as keys above.
        if (wparam == 1 || wparam == 3) return 0;
        break;
    case WM_COPY:  // the edit's context menu
        Copy(GetParent(control));
        return 0;
    }
    return DefSubclassProc(control, message, wparam, lparam);
}

void MessageDialog::Copy(HWND__* dialog) const
{
    DWORD start = 0, end = 0;
    SendDlgItemMessageW(dialog, kTextId, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    // A place in the shown text back in the message as given, without the
    // CRs put in before it.
    const auto given = [&](std::size_t shown) {
        return shown - static_cast<std::size_t>(
                           std::lower_bound(added_.begin(), added_.end(), shown) - added_.begin());
    };
    const std::wstring copied =
        start == end ? given_ : given_.substr(given(start), given(end) - given(start));
    // Another program holding the clipboard leaves it as it was: the user
    // copies again.
    if (!OpenClipboard(dialog)) return;
    EmptyClipboard();
    const SIZE_T bytes = (copied.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), copied.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

}  // namespace toolkit::win32
