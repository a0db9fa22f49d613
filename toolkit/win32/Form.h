#pragma once

#include "toolkit/DesignScale.h"
#include "toolkit/Form.h"
#include "toolkit/FormLayout.h"
#include "toolkit/win32/Button.h"
#include "toolkit/win32/Label.h"
#include "toolkit/win32/NumericEdit.h"
#include "toolkit/win32/UpDown.h"

#include <cstdint>
#include <memory>
#include <vector>

struct HWND__;
struct HFONT__;

namespace toolkit::native {

template <typename Owner>
struct WindowProcedure;

// The main window as a window of its own class on the system's controls: on
// a screen of another density than 96 dpi the font is scaled by the
// densities' ratio, then every stored place and size by the measured height
// of "0" / 13 where that differs. It hands each notification a control
// sends to that control. A failure while it is made leaves nothing behind:
// fonts and windows go with the exception.
class Form {
public:
    // Hands every control's surface to `surface` as it is made.
    Form(toolkit::Form& surface, const FormLayout& layout);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // A stored position or size as laid out on this screen.
    int Scaled(int design_value) const { return scale_.Scaled(design_value); }

    // The focus to the first control in tab order, its text selected, at
    // once where the window is active and otherwise when it is activated; the
    // window gives it back to the control that had it whenever it is
    // activated again.
    void FocusFirst();

    // The spinners write their positions, then the window appears with the
    // system's show command (SW_SHOWNORMAL, SW_SHOWMAXIMIZED, ...).
    void Show(int show_command);

    HWND__* Handle() const { return window_.handle; }
    const toolkit::Form& Surface() const { return surface_; }

    // The form whose window `window` is, or null.
    static const Form* OfWindow(HWND__* window);

private:
    friend struct WindowProcedure<Form>;

    // The window procedure's body, run inside the application's dispatch.
    std::intptr_t HandleMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);

    // Its window from WM_NCCREATE on, nullptr from WM_NCDESTROY on.
    void Attach(HWND__* window) { window_.handle = window; }
    HWND__* CreateControl(const ControlLayout& control, int id);
    void AddControl(toolkit::Form& surface, const ControlLayout& control, HWND__* handle);
    template <typename Kind>
    Kind& Own(std::unique_ptr<Kind> control);
    // The controls are found by name through the surface they were handed to.
    void AttachSpinners(const toolkit::Form& surface, const FormLayout& layout);
    // The form's own control that sent a notification, or null.
    Control* Sender(unsigned message, std::intptr_t lparam) const;

    // A GDI font, deleted with its holder.
    struct FontDeleter {
        void operator()(HFONT__* font) const;
    };
    using Font = std::unique_ptr<HFONT__, FontDeleter>;

    // Declared before everything that lives in the window, so that it is
    // destroyed last and its controls' windows first.
    struct Window {
        HWND__* handle = nullptr;
        ~Window();
    };

    const toolkit::Form& surface_;
    Font font_;
    Font bold_font_;
    Window window_;
    DesignScale scale_;
    HWND__* first_in_tab_order_ = nullptr;
    HWND__* focus_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;  // in the order they were made
};

}  // namespace toolkit::native
