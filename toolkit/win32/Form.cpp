#include "toolkit/win32/Form.h"

#include "runtime/win32/Utf16.h"
#include "toolkit/AccessibleNames.h"
#include "toolkit/TabOrder.h"
#include "toolkit/win32/Application.h"
#include "toolkit/win32/TextMeasuring.h"
#include "toolkit/win32/WindowProcedure.h"

#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {
namespace native {
namespace {

constexpr wchar_t kWindowClass[] = L"TormikForm";
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL
constexpr int kApplicationIcon = 1;   // the executable's icon resource

void RegisterFormClass()
{
    const bool registered = RegisterWindowClass<Form>(kWindowClass, [](WNDCLASSEXW& window_class) {
        window_class.style = CS_HREDRAW | CS_VREDRAW;
        window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(kApplicationIcon));
        window_class.hIconSm = static_cast<HICON>(
            LoadImageW(window_class.hInstance, MAKEINTRESOURCEW(kApplicationIcon), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    });
    if (!registered) throw std::runtime_error("cannot register the window class");
}

int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

HFONT MakeFont(std::string_view family, int pixel_height, bool bold)
{
    HFONT font = CreateFontW(-pixel_height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, runtime::WideText(family).c_str());
    if (!font) throw std::runtime_error("cannot create the window's font");
    return font;
}

struct NativeKind {
    const wchar_t* window_class;
    DWORD style;
    DWORD extended_style;
};

NativeKind NativeKindOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::NumericEdit:
        return {WC_EDITW, ES_NUMBER | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
        return {WC_BUTTONW, BS_PUSHBUTTON, 0};
    case ControlKind::UpDown:
        return {UPDOWN_CLASSW, UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0};
    case ControlKind::Label:
        break;
    }
    // SS_NOTIFY: the label takes the mouse, for its tooltip.
    return {WC_STATICW, SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0};
}

bool NamesAField(const FormLayout& layout, std::string_view name)
{
    for (const ControlLayout& control : layout.controls)
        if (control.name == name) return control.kind == ControlKind::NumericEdit;
    return false;
}

bool LabelsAField(const FormLayout& layout, const ControlLayout& control)
{
    return control.kind == ControlKind::Label && !control.buddy.empty() &&
           NamesAField(layout, control.buddy);
}

// The controls' places in the layout in the order they are stacked among
// the window's children. The dialog navigation follows that order: first
// the controls in tab order, then the others in the layout's order. Screen readers name an edit control
// after the static text just before it: each field comes right after the
// labels attached to it (labels take no focus, so Tab is left alone).
std::vector<std::size_t> StackingOrder(const FormLayout& layout)
{
    const auto& controls = layout.controls;
    std::vector<std::size_t> order;
    const auto put = [&](std::size_t at) {
        if (controls[at].kind == ControlKind::NumericEdit)
            for (std::size_t label = 0; label < controls.size(); ++label)
                if (LabelsAField(layout, controls[label]) && controls[label].buddy == controls[at].name)
                    order.push_back(label);
        order.push_back(at);
    };
    for (const std::size_t at : InTabOrder(layout)) put(at);
    for (std::size_t at = 0; at < controls.size(); ++at)
        if (controls[at].tab_order < 0 && !LabelsAField(layout, controls[at])) put(at);
    return order;
}

}  // namespace

void Form::FontDeleter::operator()(HFONT__* font) const
{
    DeleteObject(font);
}

Form::Window::~Window()
{
    if (!handle) return;
    // Destroyed by its owner rather than closed by the user: the loop goes on.
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    DestroyWindow(handle);
}

Form::Form(toolkit::Form& surface, const FormLayout& layout) : surface_(surface), scale_(ScreenDpi())
{
    RegisterFormClass();
    const int pixel_height = scale_.FontPixelHeight(layout.font_pixel_height);
    font_.reset(MakeFont(layout.font_family, pixel_height, false));
    bold_font_.reset(MakeFont(layout.font_family, pixel_height, true));
    scale_.MeasureTextHeight([this] { return TextMeasuring(font_.get()).Extent(L"0").cy; });

    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const DWORD extended_style = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, Scaled(layout.client_width), Scaled(layout.client_height)};
    AdjustWindowRectEx(&frame, style, FALSE, extended_style);
    // The window procedure hands the form its handle.
    if (!CreateWindowExW(extended_style, kWindowClass, runtime::WideText(layout.caption).c_str(), style,
                         CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                         frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), this))
        throw std::runtime_error("cannot create the main window");

    // Made in the order they are stacked in, so that no control is moved
    // in the stack afterwards; each keeps the id of its place in the layout.
    for (const std::size_t at : StackingOrder(layout)) {
        const ControlLayout& control = layout.controls[at];
        HWND__* handle = CreateControl(control, kFirstControlId + static_cast<int>(at));
        AddControl(surface, control, handle);
        if (!first_in_tab_order_ && control.tab_order >= 0) first_in_tab_order_ = handle;
    }
    AttachSpinners(surface, layout);
}

Form::~Form()
{
    // The controls let go of their windows before the windows go.
    controls_.clear();
}

HWND__* Form::CreateControl(const ControlLayout& control, int id)
{
    const NativeKind native = NativeKindOf(control.kind);
    const DWORD focus = control.tab_order >= 0 && control.kind != ControlKind::UpDown ? WS_TABSTOP : 0;
    const HFONT font = control.bold ? bold_font_.get() : font_.get();
    const std::wstring text = runtime::WideText(control.text);
    // A label's stored size is nominal: it is made at its text's, so that it
    // need not be resized once it exists.
    SIZE size{Scaled(control.width), Scaled(control.height)};
    if (control.kind == ControlKind::Label) size = Label::SizeFor(font, text);
    HWND handle = CreateWindowExW(native.extended_style, native.window_class, text.c_str(),
                                  WS_CHILD | WS_VISIBLE | focus | native.style, Scaled(control.left),
                                  Scaled(control.top), size.cx, size.cy, Handle(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    if (!handle) throw std::runtime_error("cannot create the window's controls");
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return handle;
}

template <typename Kind>
Kind& Form::Own(std::unique_ptr<Kind> control)
{
    Kind& owned = *control;
    controls_.push_back(std::move(control));
    return owned;
}

void Form::AddControl(toolkit::Form& surface, const ControlLayout& control, HWND__* handle)
{
    switch (control.kind) {
    case ControlKind::NumericEdit:
        surface.Adopt(control.name, Own(std::make_unique<NumericEdit>(handle)).Surface());
        break;
    case ControlKind::UpDown:
        surface.Adopt(control.name,
                      Own(std::make_unique<UpDown>(handle, Scaled(control.left), Scaled(control.top),
                                                   Scaled(control.width), Scaled(control.height)))
                          .Surface());
        break;
    case ControlKind::Button:
        surface.Adopt(control.name, Own(std::make_unique<Button>(handle)).Surface());
        break;
    case ControlKind::Label:
        surface.Adopt(control.name, Own(std::make_unique<Label>(handle)).Surface());
        break;
    }
}

void Form::AttachSpinners(const toolkit::Form& surface, const FormLayout& layout)
{
    // A label's buddy matters only for mnemonics, and the stored texts have none.
    for (const ControlLayout& control : layout.controls)
        if (control.kind == ControlKind::UpDown && !control.buddy.empty())
            if (toolkit::NumericEdit* field = surface.FindNumericEdit(control.buddy)) {
                UpDown* spinner = surface.FindUpDown(control.name)->Native();
                spinner->Associate(field->Native());
                spinner->Name(CaptionOf(layout, control.buddy));
            }
}

void Form::FocusFirst()
{
    if (!first_in_tab_order_) return;
    focus_ = first_in_tab_order_;
    // Focusing would activate the window too, and one shown without
    // activation (launched minimised in the background) stays inactive: it
    // gives the focus to this control when it is activated.
    if (GetActiveWindow() == Handle()) SetFocus(focus_);
}

void Form::Show(int show_command)
{
    for (const auto& control : controls_) control->FormShowing();
    ShowWindow(Handle(), show_command);
    UpdateWindow(Handle());
}

Control* Form::Sender(unsigned message, std::intptr_t lparam) const
{
    const HWND child = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lparam)->hwndFrom
                                            : reinterpret_cast<HWND>(lparam);
    return child && GetParent(child) == Handle() ? Control::Of(child) : nullptr;
}

std::intptr_t Form::HandleMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
        // Each control answers its own notifications; a menu or accelerator
        // command has no sender.
        if (Control* sender = Sender(message, lparam))
            if (const auto answer = sender->Notified(message, wparam, lparam)) return *answer;
        if (message == WM_COMMAND) return 0;
        break;
    case WM_ACTIVATE:
        // The focus stays with the control that had it when another window
        // (a message box) was active.
        if (LOWORD(wparam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(Handle(), focus)) focus_ = focus;
        } else if (!HIWORD(wparam) && focus_) {
            SetFocus(focus_);
        }
        return 0;
    case WM_GETFONT:
        // The window's font, which its boxes take too.
        return reinterpret_cast<std::intptr_t>(font_.get());
    case WM_SIZE:
        if (wparam != SIZE_MINIMIZED)
            for (const auto& control : controls_) control->FormResized();
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        // Only top-level windows hear of a colour change: the common
        // controls are told by their parent.
        for (const auto& control : controls_) {
            if (message == WM_SYSCOLORCHANGE) SendMessageW(control->Handle(), message, wparam, lparam);
            control->SystemColorsChanged();
        }
        return 0;
    case WM_SETFOCUS:
        if (focus_) SetFocus(focus_);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Handle(), message, wparam, lparam);
}

const Form* Form::OfWindow(HWND__* window)
{
    wchar_t name[std::size(kWindowClass) + 1] = {};
    if (!window || !GetClassNameW(window, name, static_cast<int>(std::size(name))) ||
        std::wstring_view(name) != kWindowClass)
        return nullptr;
    return reinterpret_cast<const Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace native

const Form* Form::InUse()
{
    if (const native::Form* active = native::Form::OfWindow(GetActiveWindow()))
        return &active->Surface();
    const native::Form* shown = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            const native::Form* form = native::Form::OfWindow(window);
            if (!form || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<const native::Form**>(found) = form;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown ? &shown->Surface() : nullptr;
}

Form::Form(const FormLayout& layout) : native_(std::make_unique<native::Form>(*this, layout)) {}

Form::~Form() = default;

void Form::FocusFirst()
{
    native_->FocusFirst();
}

}  // namespace toolkit
