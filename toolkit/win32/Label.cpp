#include "toolkit/win32/Label.h"

#include "runtime/win32/Utf16.h"
#include "toolkit/win32/TextMeasuring.h"

#include <windows.h>
#include <commctrl.h>

namespace toolkit {
namespace native {
namespace {

HFONT FontOf(HWND window)
{
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

bool IsLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// `text` with `kept_units` of its UTF-16 units kept, half from each end
// around "…", never splitting a character made of two units.
std::wstring MiddleShortened(const std::wstring& text, std::size_t kept_units)
{
    std::size_t head = (kept_units + 1) / 2;
    std::size_t tail_start = text.size() - kept_units / 2;
    if (head < text.size() && IsLowSurrogate(text[head])) --head;
    if (tail_start < text.size() && IsLowSurrogate(text[tail_start])) ++tail_start;
    return text.substr(0, head) + L'\x2026' + text.substr(tail_start);
}

}  // namespace

SIZE Label::SizeFor(HFONT__* font, const std::wstring& text)
{
    // An empty line is as high as a space, and takes no width.
    const SIZE extent = TextMeasuring(font).Extent(text.empty() ? std::wstring_view(L" ") : text);
    return {text.empty() ? 0 : extent.cx, extent.cy};
}

Label::Label(HWND__* handle) : Control(handle)
{
    // The stored size is nominal: the text decides.
    shown_.resize(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1);
    shown_.resize(static_cast<std::size_t>(
        GetWindowTextW(Handle(), shown_.data(), static_cast<int>(shown_.size()))));
    Show(shown_);
}

void Label::Shorten(std::wstring kept, std::wstring shortened)
{
    kept_ = std::move(kept);
    shortened_ = std::move(shortened);
    shortening_ = true;
    FitToForm();
}

int Label::AvailableWidth() const
{
    RECT client{};
    GetClientRect(GetParent(Handle()), &client);
    RECT place{};
    GetWindowRect(Handle(), &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(Handle()), reinterpret_cast<POINT*>(&place), 2);
    return client.right - 2 * place.left;
}

void Label::FitToForm()
{
    if (!shortening_) return;
    const std::wstring whole = kept_ + shortened_;
    const int width = AvailableWidth();
    if (TextWidth(whole) <= width) {
        // The whole line is shown: a tooltip would only repeat it, and
        // making one costs a window of its own at start-up.
        Show(whole);
        if (tooltip_) SetTooltip(whole);
        return;
    }
    SetTooltip(whole);
    // The most units of the shortened part that still fit.
    std::size_t fitting = 0;
    std::size_t too_many = shortened_.size();
    while (too_many - fitting > 1) {
        const std::size_t middle = (fitting + too_many) / 2;
        if (TextWidth(kept_ + MiddleShortened(shortened_, middle)) <= width)
            fitting = middle;
        else
            too_many = middle;
    }
    Show(kept_ + MiddleShortened(shortened_, fitting));
}

int Label::TextWidth(const std::wstring& text) const
{
    return TextMeasuring(FontOf(Handle())).Extent(text).cx;
}

void Label::Show(const std::wstring& text)
{
    // The same line again (the form resized, and the line still fits as it
    // did) leaves the control as it is.
    if (sized_ && text == shown_) return;
    if (text != shown_) SetWindowTextW(Handle(), text.c_str());
    // A label made at its text's size stays as it is.
    const SIZE size = SizeFor(FontOf(Handle()), text);
    RECT place{};
    GetWindowRect(Handle(), &place);
    if (place.right - place.left != size.cx || place.bottom - place.top != size.cy)
        SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    shown_ = text;
    sized_ = true;
}

void Label::SetTooltip(const std::wstring& text)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(Handle());
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    if (!tooltip_) {
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(Handle()),
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    } else {
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace native

void Label::SetTextShortening(std::string_view kept, std::string_view shortened)
{
    native_.Shorten(runtime::WideText(kept), runtime::WideText(shortened));
}

}  // namespace toolkit
