#include "toolkit/win32/MessageDialog.h"

#include "runtime/win32/Utf16.h"
#include "toolkit/Dispatch.h"
#include "toolkit/LineBreaks.h"
#include "toolkit/ScaledBy.h"
#include "toolkit/win32/Annotation.h"
#include "toolkit/win32/Form.h"
#include "toolkit/win32/TextMeasuring.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace toolkit::native {
namespace {

constexpr int kTextId = 100;  // clear of IDOK and IDCANCEL
constexpr int kIconId = 101;
// Posted as the box starts: it arrives once the box is on the screen.
constexpr UINT kShownMessage = WM_APP;
// Visible: shown as soon as it is made, not once its loop first finds the
// queue empty.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;

// Whether no other program is in front: the box, which answers what the
// user did in this one, then comes in front.
bool NoOtherProgramInFront()
{
    const HWND front = GetForegroundWindow();
    DWORD process = 0;
    return !front || (GetWindowThreadProcessId(front, &process) && process == GetCurrentProcessId());
}

// The box's template: a dialog of the system's class with no controls, the
// title in its caption; its controls and size come as it starts.
std::vector<WORD> BoxTemplate(const std::wstring& title, bool come_forward)
{
    DLGTEMPLATE dialog{};
    dialog.style = kDialogStyle | (come_forward ? DS_SETFOREGROUND : 0);
    dialog.dwExtendedStyle = WS_EX_DLGMODALFRAME;
    std::vector<WORD> words(sizeof dialog / sizeof(WORD));
    std::memcpy(words.data(), &dialog, sizeof dialog);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    words.insert(words.end(), title.begin(), title.end());
    words.push_back(0);
    return words;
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

// The system's wide text is UTF-16 as well.
std::u16string ToU16(const std::wstring& text)
{
    return {text.begin(), text.end()};
}

std::wstring ToWide(const std::u16string& text)
{
    return {text.begin(), text.end()};
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}
int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// The width the caption needs for the title: its text in the caption font,
// the close button, and as much again for the caption's own padding.
int TitleWidth(const std::wstring& title)
{
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    HFONT caption = CreateFontIndirectW(&metrics.lfCaptionFont);
    const int width = TextMeasuring(caption).Extent(title).cx;
    DeleteObject(caption);
    return width + 2 * metrics.iCaptionWidth + 2 * GetSystemMetrics(SM_CXFIXEDFRAME);
}

// A window of that size centred on the owner (on where it was, if
// minimised), kept inside the work area.
RECT Centred(HWND owner, SIZE window)
{
    const RECT work = WorkArea(owner);
    RECT around = work;
    if (owner) GetWindowRect(owner, &around);
    // A minimised owner sits off the screen.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (owner && IsIconic(owner) && GetWindowPlacement(owner, &placement))
        around = placement.rcNormalPosition;
    const int left = std::clamp<int>(around.left + (Width(around) - window.cx) / 2, work.left,
                                     std::max<int>(work.left, work.right - window.cx));
    const int top = std::clamp<int>(around.top + (Height(around) - window.cy) / 2, work.top,
                                    std::max<int>(work.top, work.bottom - window.cy));
    return {left, top, left + window.cx, top + window.cy};
}

}  // namespace

// The box's dialog procedure: the box is handed over with WM_INITDIALOG and
// known to its window from then on.
struct BoxProcedure {
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(window, DWLP_USER, lparam);
            reinterpret_cast<MessageDialog*>(lparam)->window_ = window;
        }
        auto* box = reinterpret_cast<MessageDialog*>(GetWindowLongPtrW(window, DWLP_USER));
        if (!box) return FALSE;
        bool handled = false;
        Dispatch([&] { handled = box->HandleMessage(message, wparam, lparam); });
        return handled;
    }
};

// The box's places in pixels, worked out as it starts.
struct MessageDialog::Layout {
    RECT icon{};
    RECT text{};
    RECT button{};
    RECT window{};                    // on the screen
    std::vector<std::size_t> breaks;  // in the message, before each line broken off
};

MessageDialog::MessageDialog(Icon icon, std::string_view title, std::string_view text)
    : icon_(icon),
      title_(runtime::WideText(title)),
      message_(ToU16(runtime::WideText(text)), icon == Icon::Error)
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
    owner_ = owner;
    font_ = owner ? reinterpret_cast<HFONT>(SendMessageW(owner, WM_GETFONT, 0, 0)) : nullptr;
    if (!font_) {
        const NONCLIENTMETRICSW metrics = NonClientMetrics();
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        own_font_ = true;
    }
    // The dialog manager disables the owner while the box is up, runs its
    // loop, and leaves a quit asked for meanwhile to the main loop; a box
    // that cannot be made shows nothing.
    come_forward_ = NoOtherProgramInFront();
    const std::vector<WORD> dialog = BoxTemplate(title_, come_forward_);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), owner,
                            &BoxProcedure::Procedure, reinterpret_cast<LPARAM>(this));
    // A quit ends the loop without EndDialog, which is what enables the
    // owner again: the window behind stays usable however the box went.
    if (owner && IsWindow(owner)) EnableWindow(owner, TRUE);
    window_ = nullptr;
}

MessageDialog::Layout MessageDialog::Arrange() const
{
    const TextMeasuring measuring(font_);
    const int line = measuring.LineHeight();
    const int margin = line;
    const SIZE button{ScaledBy(75, line, 13), ScaledBy(23, line, 13)};
    const SIZE icon = icon_ == Icon::Error
                          ? SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}
                          : SIZE{0, 0};
    const int icon_room = icon.cx ? icon.cx + margin : 0;

    RECT frame{};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE)));
    // The widest the text may be with the box inside the work area, a margin
    // left around it. No height is set: every message shown is shortened
    // first, so that its lines fit.
    const int widest = std::max<int>(
        Width(WorkArea(owner_)) - 2 * margin - Width(frame) - 2 * margin - icon_room, line);

    const int title_width = TitleWidth(title_);
    const int title_room = title_width - Width(frame) - 2 * margin - icon_room;
    int natural = 0;
    const std::wstring shown = ToWide(message_.Shown());
    const std::vector<std::wstring_view> paragraphs = Paragraphs(std::wstring_view(shown));
    for (const std::wstring_view paragraph : paragraphs)
        natural = std::max<int>(natural, measuring.Extent(paragraph).cx);
    // One pixel of the edit's width for the caret after the widest line.
    Layout layout;
    const int room = std::clamp(std::max(natural, title_room - 1), 1, widest - 1);
    const int edit_width = room + 1;
    // No more characters measured than pixels can fit: the measuring stays
    // short on a long line.
    layout.breaks = LineBreaks(std::wstring_view(shown), [&](std::wstring_view rest) {
        return measuring.Fitting(rest.substr(0, static_cast<std::size_t>(room)), room);
    });
    const int text_height = line * static_cast<int>(paragraphs.size() + layout.breaks.size());

    const int content_height = std::max<int>(text_height, icon.cy);
    const int client_width = std::max<int>(
        {2 * margin + icon_room + edit_width, button.cx + 2 * margin, title_width - Width(frame)});
    layout.icon = {margin, margin, margin + icon.cx, margin + icon.cy};
    layout.text = {margin + icon_room, margin, margin + icon_room + edit_width, margin + text_height};
    const int button_left = (client_width - button.cx) / 2;
    const int button_top = 2 * margin + content_height;
    layout.button = {button_left, button_top, button_left + button.cx, button_top + button.cy};
    layout.window =
        Centred(owner_, {client_width + Width(frame), button_top + button.cy + margin + Height(frame)});
    return layout;
}

bool MessageDialog::Start()
{
    const Layout layout = Arrange();
    in_edit_ = message_.WithLineEnds(layout.breaks);
    const auto create = [&](const wchar_t* control_class, DWORD style, int id, const RECT& place) {
        HWND control = CreateWindowExW(0, control_class, L"", WS_CHILD | WS_VISIBLE | style, place.left,
                                       place.top, Width(place), Height(place), window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
        if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    };
    if (icon_ == Icon::Error) {
        HWND icon = create(WC_STATICW, SS_ICON, kIconId, layout.icon);
        if (!icon) return false;
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    }
    // The box breaks the lines itself: the edit wraps none (auto-scrolling
    // sideways) and has no horizontal scroll bar. No tab stop: Tab stays on
    // OK, as on the system's box, so that Space after it closes the box.
    HWND text = create(WC_EDITW, ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY | ES_NOHIDESEL, kTextId,
                       layout.text);
    HWND button = create(WC_BUTTONW, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, layout.button);
    if (!text || !button) return false;
    // The text fills the edit as it was measured: no margins (the font
    // setting gives it some).
    SendMessageW(text, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SetWindowTextW(text, ToWide(in_edit_->Shown()).c_str());
    // A reader is told the message as it was given, as Ctrl+C copies it:
    // without the isolates and the line breaks the box put in.
    const std::wstring given = ToWide(message_.Given());
    Annotate(text, Annotated::Name, given);
    Annotate(text, Annotated::Value, given);
    // An error is announced as an alert; a message stays the dialog the
    // system makes of its class.
    if (icon_ == Icon::Error) Annotate(window_, Role::Alert);
    SetWindowTextW(button, L"OK");
    const auto keys = [this](HWND control, unsigned message, std::uintptr_t wparam,
                             std::intptr_t lparam) {
        return HandleTextMessage(control, message, wparam, lparam);
    };
    text_keys_.emplace(text, keys);
    button_keys_.emplace(button, keys);
    SendMessageW(window_, DM_SETDEFID, IDOK, 0);
    // Focusing activates, and on Wine so does the dialog manager's showing
    // it: behind another program the box is shown inactive, and the dialog
    // manager focuses OK, its one tab stop, once the user activates it.
    if (come_forward_) SetFocus(button);
    SetWindowPos(window_, nullptr, layout.window.left, layout.window.top, Width(layout.window),
                 Height(layout.window),
                 SWP_NOZORDER | SWP_NOACTIVATE | (come_forward_ ? 0 : SWP_SHOWWINDOW));
    return true;
}

bool MessageDialog::HandleMessage(unsigned message, std::uintptr_t wparam, std::intptr_t)
{
    switch (message) {
    case WM_INITDIALOG:
        // The focus is on OK already where it was set. The box sounds once
        // it is on the screen, which the dialog manager does after this.
        if (Start())
            PostMessageW(window_, kShownMessage, 0, 0);
        else
            EndDialog(window_, IDOK);
        return false;
    case kShownMessage:
        // As the system's box of its kind sounds.
        MessageBeep(icon_ == Icon::Error ? MB_ICONHAND : MB_OK);
        return true;
    case WM_COMMAND:
        // Esc and Alt+F4 reach the box as IDCANCEL.
        if (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL) return false;
        EndDialog(window_, IDOK);
        return true;
    }
    return false;
}

std::intptr_t MessageDialog::HandleTextMessage(HWND__* control, unsigned message, std::uintptr_t wparam,
                                               std::intptr_t lparam)
{
    const bool control_held = GetKeyState(VK_CONTROL) < 0;
    switch (message) {
    case WM_GETDLGCODE:
        // Tab, Enter and Esc belong to the box, not to the multi-line edit.
        return DefSubclassProc(control, message, wparam, lparam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    case WM_KEYDOWN:
        if (control_held && (wparam == 'C' || wparam == VK_INSERT)) {
            Copy();
            return 0;
        }
        if (control_held && wparam == 'A') {
            SendDlgItemMessageW(window_, kTextId, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters Ctrl+A and Ctrl+C type: handled as keys above.
        if (wparam == 1 || wparam == 3) return 0;
        break;
    case WM_COPY:  // the edit's context menu
        Copy();
        return 0;
    }
    return DefSubclassProc(control, message, wparam, lparam);
}

void MessageDialog::Copy() const
{
    DWORD start = 0, end = 0;
    SendDlgItemMessageW(window_, kTextId, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    const std::wstring copied = ToWide(start == end ? in_edit_->Given() : in_edit_->Copied(start, end));
    // Another program holding the clipboard leaves it as it was: the user
    // copies again.
    if (!OpenClipboard(window_)) return;
    EmptyClipboard();
    const SIZE_T bytes = (copied.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), copied.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

}  // namespace toolkit::native

namespace toolkit {
namespace {

void ShowBox(native::MessageDialog::Icon icon, const Form* owner, std::string_view title,
             std::string_view text)
{
    // A form whose window is gone owns nothing.
    native::MessageDialog box(icon, title, text);
    box.Run(owner ? owner->Native()->Handle() : nullptr);
}

}  // namespace

void ShowMessageBox(const Form& owner, std::string_view title, std::string_view text)
{
    ShowBox(native::MessageDialog::Icon::None, &owner, title, text);
}

void ShowErrorBox(const Form* owner, std::string_view title, std::string_view text)
{
    ShowBox(native::MessageDialog::Icon::Error, owner, title, text);
}

}  // namespace toolkit
