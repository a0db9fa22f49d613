#include "toolkit/win32/MessageDialog.h"

#include "toolkit/MulDiv.h"
#include "toolkit/TextRules.h"
#include "toolkit/win32/Annotation.h"
#include "toolkit/win32/Application.h"
#include "toolkit/win32/WindowProcedure.h"
#include "runtime/win32/Utf16.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace toolkit::native {
namespace {

constexpr wchar_t kBoxClass[] = L"TormikBox";
constexpr int kTextId = 100;  // clear of IDOK and IDCANCEL
constexpr int kIconId = 101;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDialogExtendedStyle = WS_EX_DLGMODALFRAME;

// A dialog's window extra bytes, and the system's dialog procedure behind
// ours: the dialog navigation, the default button and Alt+F4 work as in
// every dialog, and Windows takes the window for one (its real class, which
// the accessibility proxies go by, is then the dialog class).
void RegisterBoxClass()
{
    RegisterWindowClass<MessageDialog>(kBoxClass, [](WNDCLASSEXW& box_class) {
        box_class.style = CS_SAVEBITS | CS_DBLCLKS;
        box_class.cbWndExtra = DLGWINDOWEXTRA;
    });
}

LRESULT CALLBACK TextSubclass(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR data)
{
    if (message == WM_GETOBJECT) ObjectRequested();
    if (message == WM_NCDESTROY) {
        ForgetAnnotations(control);
        RemoveWindowSubclass(control, &TextSubclass, 0);
    }
    LRESULT result = 0;
    native::Application::Dispatch([&] {
        result = reinterpret_cast<MessageDialog*>(data)->HandleTextMessage(control, message, wparam,
                                                                           lparam);
    });
    return result;
}

// Where in the shown message the isolates WithQuoteIsolated puts into the
// given one lie: right after its first apostrophe, whose place nothing before
// moves, and right before its last, moved by the opening run.
std::vector<std::size_t> IsolatePlaces(std::string_view given_text, const std::wstring& given)
{
    const QuoteIsolation isolation = QuoteIsolationOf(given_text);
    std::vector<std::size_t> places;
    if (!isolation.opening) return places;
    const std::size_t opening = given.find(L'\'') + 1;
    const std::size_t closing = given.rfind(L'\'') + isolation.opening;
    for (std::size_t i = 0; i < isolation.opening; ++i) places.push_back(opening + i);
    for (std::size_t i = 0; i < isolation.closing; ++i) places.push_back(closing + i);
    return places;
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
    int Width(std::wstring_view text) const
    {
        SIZE extent{};
        GetTextExtentPoint32W(screen_, text.data(), static_cast<int>(text.size()), &extent);
        return extent.cx;
    }
    // How many of the text's first characters fit in `width`.
    std::size_t Fitting(std::wstring_view text, int width) const
    {
        int fit = 0;
        SIZE extent{};
        GetTextExtentExPointW(screen_, text.data(), static_cast<int>(text.size()), width, &fit, nullptr,
                              &extent);
        return static_cast<std::size_t>(fit);
    }

private:
    HDC screen_;
    HGDIOBJ previous_;
};

// The message's own lines, each without its line end.
std::vector<std::wstring_view> Paragraphs(const std::wstring& text)
{
    std::vector<std::wstring_view> paragraphs;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(L'\n', start), text.size());
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == L'\r') --stop;
        paragraphs.emplace_back(text.data() + start, stop - start);
        if (end == text.size()) return paragraphs;
        start = end + 1;
    }
}

bool Space(wchar_t character) { return character == L' ' || character == L'\t'; }

// Where the box breaks the message's lines so that each fits in `width`:
// after a run of spaces (which may hang past the end), and a token wider
// than the line at any character but inside a surrogate pair. The edit
// itself never wraps: Wine's edit keeps a long token's end on the line with
// the words after it, past the line's end.
std::vector<std::size_t> Breaks(const std::wstring& message, const Measuring& measuring, int width)
{
    std::vector<std::size_t> breaks;
    for (const std::wstring_view paragraph : Paragraphs(message)) {
        const std::size_t offset = static_cast<std::size_t>(paragraph.data() - message.data());
        std::size_t start = 0;
        while (start < paragraph.size()) {
            // No more characters than pixels can fit: the measuring stays
            // short on a long line.
            const std::wstring_view rest =
                paragraph.substr(start, std::min<std::size_t>(paragraph.size() - start, width));
            std::size_t cut = start + measuring.Fitting(rest, width);
            if (cut == paragraph.size()) break;
            while (cut < paragraph.size() && Space(paragraph[cut])) ++cut;
            if (cut == paragraph.size()) break;
            std::size_t space = cut;
            while (space > start && !Space(paragraph[space - 1])) --space;
            if (space > start) {
                cut = space;
            } else {
                // At least one character a line.
                cut = std::max(cut, start + 1);
                if (cut < paragraph.size() && IS_LOW_SURROGATE(paragraph[cut])) {
                    if (cut > start + 1) --cut;
                    else ++cut;
                }
                if (cut >= paragraph.size()) break;
            }
            breaks.push_back(offset + cut);
            start = cut;
        }
    }
    return breaks;
}

// The width the caption needs for the title: its text in the caption font,
// the close button, and as much again for the caption's own padding.
int TitleWidth(const std::wstring& title)
{
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    HFONT caption = CreateFontIndirectW(&metrics.lfCaptionFont);
    int width = 0;
    {
        const Measuring measuring(caption);
        width = measuring.Width(title);
    }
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

// The box's places in pixels, worked out before it is created.
struct MessageDialog::Layout {
    RECT icon{};
    RECT text{};
    RECT button{};
    RECT window{};  // on the screen
    std::vector<std::size_t> breaks;  // in the message, before each line broken off
};

MessageDialog::MessageDialog(Icon icon, std::string_view title, std::string_view text)
    : icon_(icon), title_(runtime::WideText(title)),
      message_(runtime::WideText(icon == Icon::Error ? WithQuoteIsolated(text) : std::string(text))),
      given_(runtime::WideText(text))
{
    if (icon == Icon::Error) isolates_ = IsolatePlaces(text, given_);
}

void MessageDialog::Show(const std::vector<std::size_t>& breaks)
{
    // The edit wants CR LF line ends; the copy gets neither those CRs nor
    // the lines' breaks nor the isolates, which only keep the message's
    // order on screen.
    auto isolate = isolates_.begin();
    auto line_break = breaks.begin();
    const auto put_in = [&](wchar_t character) {
        inserted_.push_back(shown_.size());
        shown_ += character;
    };
    for (std::size_t at = 0; at < message_.size(); ++at) {
        if (line_break != breaks.end() && *line_break == at) {
            ++line_break;
            put_in(L'\r');
            put_in(L'\n');
        }
        if (isolate != isolates_.end() && *isolate == at) {
            ++isolate;
            put_in(message_[at]);
            continue;
        }
        if (message_[at] == L'\n' && (at == 0 || message_[at - 1] != L'\r')) put_in(L'\r');
        shown_ += message_[at];
    }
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
    Show(layout.breaks);
    layout_ = &layout;
    RegisterBoxClass();
    // The window procedure hands the box its handle, and its controls are
    // made as the window is created; a box that cannot be made shows nothing.
    CreateWindowExW(kDialogExtendedStyle, kBoxClass, title_.c_str(), kDialogStyle, layout.window.left,
                    layout.window.top, Width(layout.window), Height(layout.window), owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (window_) RunModal(owner);
    layout_ = nullptr;
}

void MessageDialog::RunModal(HWND__* owner)
{
    // The owner takes no input while the box is up.
    if (owner && !EnableWindow(owner, FALSE)) disabled_owner_ = owner;
    ShowWindow(window_, SW_SHOWNORMAL);
    // The box answers what the user did: in front, also of other programs.
    SetForegroundWindow(window_);
    MSG message{};
    bool quit = false;
    // The box's window goes with its owner's, should that be destroyed.
    while (window_ && !closed_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            quit = got == 0;
            break;
        }
        if (IsDialogMessageW(window_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    EnableOwner();
    if (window_) DestroyWindow(window_);
    // A quit asked for while the box was up is the main loop's.
    if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

void MessageDialog::EnableOwner()
{
    if (disabled_owner_) EnableWindow(disabled_owner_, TRUE);
    disabled_owner_ = nullptr;
}

void MessageDialog::Close()
{
    // As the system's dialogs end: the owner enabled, the box hidden, and,
    // where the box was the active window, the owner activated in its place
    // (hiding a window activates no other). An owner the box did not
    // disable is another box's to give back.
    closed_ = true;
    const bool active = GetActiveWindow() == window_;
    HWND owner = disabled_owner_;
    EnableOwner();
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if (active && owner) SetActiveWindow(owner);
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
    // The widest the text may be with the box inside the work area, a margin
    // left around it. No height is set: every message shown is shortened
    // first, so that its lines fit.
    const int widest =
        std::max<int>(Width(WorkArea(owner)) - 2 * margin - Width(frame) - 2 * margin - icon_room, line);

    const int title_width = TitleWidth(title_);
    const int title_room = title_width - Width(frame) - 2 * margin - icon_room;
    int natural = 0;
    for (const std::wstring_view paragraph : Paragraphs(message_))
        natural = std::max(natural, measuring.Width(paragraph));
    // One pixel of the edit's width for the caret after the widest line.
    Layout layout;
    const int room = std::clamp(std::max(natural, title_room - 1), 1, widest - 1);
    const int edit_width = room + 1;
    layout.breaks = Breaks(message_, measuring, room);
    const int text_height = line * static_cast<int>(Paragraphs(message_).size() + layout.breaks.size());

    const int content_height = std::max<int>(text_height, icon.cy);
    const int client_width =
        std::max<int>({2 * margin + icon_room + edit_width, button.cx + 2 * margin,
                  title_width - Width(frame)});
    layout.icon = {margin, margin, margin + icon.cx, margin + icon.cy};
    layout.text = {margin + icon_room, margin, margin + icon_room + edit_width, margin + text_height};
    const int button_left = (client_width - button.cx) / 2;
    const int button_top = 2 * margin + content_height;
    layout.button = {button_left, button_top, button_left + button.cx, button_top + button.cy};
    layout.window =
        Centred(owner, {client_width + Width(frame), button_top + button.cy + margin + Height(frame)});
    return layout;
}

bool MessageDialog::CreateControls()
{
    const auto create = [&](const wchar_t* control_class, DWORD style, int id, const RECT& place) {
        HWND control = CreateWindowExW(0, control_class, L"", WS_CHILD | WS_VISIBLE | style, place.left,
                                       place.top, Width(place), Height(place), window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
        if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    };
    if (icon_ == Icon::Error) {
        HWND icon = create(WC_STATICW, SS_ICON, kIconId, layout_->icon);
        if (!icon) return false;
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    }
    // The box breaks the lines itself: the edit wraps none (auto-scrolling
    // sideways) and has no horizontal scroll bar.
    HWND text = create(WC_EDITW, ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY | ES_NOHIDESEL | WS_TABSTOP,
                       kTextId, layout_->text);
    HWND button = create(WC_BUTTONW, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, layout_->button);
    if (!text || !button) return false;
    // The text fills the edit as it was measured: no margins (the font
    // setting gives it some).
    SendMessageW(text, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SetWindowTextW(text, shown_.c_str());
    // A reader is told the message as it was given, as Ctrl+C copies it:
    // without the isolates and the line breaks the box put in.
    Annotate(text, Annotated::Name, given_);
    Annotate(text, Annotated::Value, given_);
    SetWindowSubclass(text, &TextSubclass, 0, reinterpret_cast<DWORD_PTR>(this));
    SetWindowTextW(button, L"OK");
    SetWindowSubclass(button, &TextSubclass, 0, reinterpret_cast<DWORD_PTR>(this));
    SetFocus(button);
    return true;
}

std::intptr_t MessageDialog::HandleMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (message) {
    case WM_CREATE:
        return CreateControls() ? 0 : -1;
    case WM_COMMAND:
        // Esc and Alt+F4 reach the box as IDCANCEL.
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
            Close();
            return 0;
        }
        break;
    }
    return DefDlgProcW(window_, message, wparam, lparam);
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
    // A place in the shown text back in the message as given, without the
    // characters put in before it.
    const auto given = [&](std::size_t shown) {
        return shown - static_cast<std::size_t>(
                           std::lower_bound(inserted_.begin(), inserted_.end(), shown) - inserted_.begin());
    };
    const std::wstring copied =
        start == end ? given_ : given_.substr(given(start), given(end) - given(start));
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
