#include "toolkit/win32/NumericEdit.h"

#include "runtime/win32/Utf16.h"
#include "toolkit/Dispatch.h"
#include "toolkit/win32/Annotation.h"
#include "toolkit/win32/SystemColor.h"
#include "toolkit/win32/UpDown.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <optional>

namespace toolkit {
namespace native {
namespace {

// The clipboard's Unicode text, the clipboard closed again; none when it
// holds no text or another program has it open.
std::optional<std::wstring> ClipboardText(HWND owner)
{
    if (!OpenClipboard(owner)) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            text.emplace(locked, wcsnlen(locked, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

// The focus rule and the paste sit in front of the control's own procedure.
struct NumericEditSubclass {
    static LRESULT Handle(NumericEdit* field, HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        LRESULT result = 0;
        switch (message) {
        case WM_LBUTTONDOWN:
            // The control takes the focus inside its own handling of the
            // press, then places the caret.
            field->clicking_ = true;
            result = DefSubclassProc(window, message, wparam, lparam);
            field->clicking_ = false;
            break;
        case WM_PASTE:
            field->Paste();
            break;
        case WM_KEYDOWN:
            // Shift+Insert: the control pastes without a WM_PASTE, and
            // so with its own paste.
            if (wparam == VK_INSERT && GetKeyState(VK_SHIFT) < 0)
                field->Paste();
            else
                result = DefSubclassProc(window, message, wparam, lparam);
            break;
        case WM_SETFOCUS:
            result = DefSubclassProc(window, message, wparam, lparam);
            if (!field->clicking_) SendMessageW(window, EM_SETSEL, 0, -1);
            break;
        default:
            result = DefSubclassProc(window, message, wparam, lparam);
        }
        return result;
    }
};

NumericEdit::NumericEdit(HWND__* handle)
    : Control(handle),
      last_text_(surface_.Text()),
      window_color_(native::SystemColor(COLOR_WINDOW)),
      color_(window_color_),
      background_(CreateSolidBrush(GetSysColor(COLOR_WINDOW))),
      subclass_(handle,
                [this](HWND window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
                    return NumericEditSubclass::Handle(this, window, message, wparam, lparam);
                })
{
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);  // 0: as long as memory allows
}

NumericEdit::~NumericEdit()
{
    DeleteObject(background_);
}

void NumericEdit::SetSpinner(UpDown* spinner)
{
    spinner_ = spinner;
    // The field and its arrows are the system's spin control; the field has
    // the focus, so a reader announces it as the spin button, its text as the
    // value.
    Annotate(Handle(), spinner_ ? Role::SpinButton : Role::OfItsClass);
}

void NumericEdit::Paste()
{
    // The control's own paste keeps the clipboard open while its change
    // notice runs, and with it any box that notice raises.
    std::optional<std::wstring> text = ClipboardText(Handle());
    if (!text) return;
    // As the control's own paste: a single line takes the first line only.
    text->resize(std::min(text->find_first_of(L"\r\n"), text->size()));
    SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text->c_str()));
}

void NumericEdit::Paint(Rgb color)
{
    HBRUSH brush = CreateSolidBrush(RGB(color.red, color.green, color.blue));
    if (!brush) return;  // out of GDI objects: the field keeps its colour
    DeleteObject(background_);
    background_ = brush;
    color_ = color;
    InvalidateRect(Handle(), nullptr, TRUE);
}

void NumericEdit::SystemColorsChanged()
{
    const Rgb was = window_color_;
    window_color_ = native::SystemColor(COLOR_WINDOW);
    if (color_ == was)
        Paint(window_color_);
    else  // red stays, drawn anew: the text's colour is read at each paint
        InvalidateRect(Handle(), nullptr, TRUE);
}

void NumericEdit::TextChanged()
{
    std::string text = surface_.Text();
    if (text == last_text_) return;
    last_text_ = std::move(text);
    if (spinner_) spinner_->FieldChanged();
    Change();
}

void NumericEdit::Change()
{
    if (surface_.OnChange) Dispatch(surface_.OnChange);
}

std::optional<std::intptr_t> NumericEdit::Notified(unsigned message, std::uintptr_t wparam,
                                                   std::intptr_t)
{
    if (message == WM_COMMAND && HIWORD(wparam) == EN_CHANGE) {
        TextChanged();
        return 0;
    }
    if (message == WM_CTLCOLOREDIT) {
        const auto dc = reinterpret_cast<HDC>(wparam);
        SetBkColor(dc, RGB(color_.red, color_.green, color_.blue));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<std::intptr_t>(background_);
    }
    return std::nullopt;
}

}  // namespace native

std::string NumericEdit::Text() const
{
    // A field's short text in one message: each message to a subclassed
    // control costs Wine a call to its server. A longer text (a paste) is
    // measured first.
    const HWND handle = native_.Handle();
    std::array<wchar_t, 64> short_text;
    const int length = GetWindowTextW(handle, short_text.data(), static_cast<int>(short_text.size()));
    if (length + 1 < static_cast<int>(short_text.size()))
        return runtime::Utf8Text(
            std::wstring_view(short_text.data(), static_cast<std::size_t>(length)));
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
    return runtime::Utf8Text(text);
}

void NumericEdit::SetText(std::string_view text)
{
    // The control notifies the change itself, before this returns.
    if (Text() != text) SetWindowTextW(native_.Handle(), runtime::WideText(text).c_str());
}

void NumericEdit::SetTextSelected(std::string_view text)
{
    SetText(text);
    if (GetFocus() == native_.Handle()) SendMessageW(native_.Handle(), EM_SETSEL, 0, -1);
}

Rgb NumericEdit::Color() const
{
    return native_.color_;
}

void NumericEdit::SetColor(Rgb color)
{
    if (color != native_.color_) native_.Paint(color);
}

Rgb NumericEdit::WindowColor() const
{
    return native_.window_color_;
}

void NumericEdit::SetDescription(std::string_view description)
{
    native::Annotate(native_.Handle(), native::Annotated::Description, runtime::WideText(description));
}

}  // namespace toolkit
