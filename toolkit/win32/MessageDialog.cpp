#include "toolkit/win32/MessageDialog.h"

#include "toolkit/MulDiv.h"
#include "toolkit/TextRules.h"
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
INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    auto* box = reinterpret_cast<MessageDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!box) return FALSE;
    std::intptr_t result = FALSE;
    native::Application::Dispatch([&] { result = box->HandleMessage(dialog, message, wparam, lparam); });
    return result;
}

LRESULT CALLBACK TextSubclass(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR data)
{
    if (message == WM_NCDESTROY) RemoveWindowSubclass(control, &TextSubclass, 0);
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
    int natural = 0;
    for (const std::wstring_view paragraph : Paragraphs(message_))
        natural = std::max(natural, measuring.Width(paragraph));
    // One pixel of the edit's width for the caret after the widest line.
    Layout layout;
    int room = std::clamp(std::max(natural, title_room - 1), 1, widest - 1);
    const int edit_width = room + 1;
    const auto lines_height = [&] {
        layout.breaks = Breaks(message_, measuring, room);
        return line * static_cast<int>(Paragraphs(message_).size() + layout.breaks.size());
    };
    int text_height = lines_height();
    if (text_height > highest) {
        layout.scrolls = true;
        room = std::max(room - GetSystemMetrics(SM_CXVSCROLL), 1);
        lines_height();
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
    // The box breaks the lines itself: the edit wraps none (auto-scrolling
    // sideways) and has no horizontal scroll bar.
    AppendItem(data, kEditClass,
               ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY | ES_NOHIDESEL | WS_TABSTOP |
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
    // A minimised owner sits off the screen: centred on where it was.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (owner && IsIconic(owner) && GetWindowPlacement(owner, &placement))
        around = placement.rcNormalPosition;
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
    // characters put in before it.
    const auto given = [&](std::size_t shown) {
        return shown - static_cast<std::size_t>(
                           std::lower_bound(inserted_.begin(), inserted_.end(), shown) - inserted_.begin());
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
