#pragma once

#include "toolkit/FormLayout.h"
#include "toolkit/win32/Button.h"
#include "toolkit/win32/Label.h"
#include "toolkit/win32/NumericEdit.h"
#include "toolkit/win32/UpDown.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct HWND__;
struct HFONT__;

namespace toolkit {
namespace win32 {
template <typename Owner>
struct WindowProcedure;
}

// A main window of its own class on the system's controls, realised from a
// stored layout: button-face background, the design font, and on a screen
// of another density than 96 dpi the font scaled by the densities' ratio,
// then every stored place and size by the measured height of "0" / 13 where
// that differs. Controls keep their places when the window is resized. No
// handler is bound yet, so creating it runs none. A failure while it is
// made leaves nothing behind: fonts and windows go with the exception.
class Form {
public:
    static constexpr int DesignDpi = 96;
    static constexpr int DesignTextHeight = 13;

    explicit Form(const FormLayout& layout);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    NumericEdit* FindNumericEdit(std::string_view name) const;
    UpDown* FindUpDown(std::string_view name) const;
    Button* FindButton(std::string_view name) const;
    Label* FindLabel(std::string_view name) const;

    // A stored position or size as laid out on this screen.
    int Scaled(int design_value) const;

    // The focus to the first control in tab order, its text selected; the
    // window gives it back to that control whenever it is activated again.
    void FocusFirst();

    // The spinners write their positions, then the window appears with the
    // system's show command (SW_SHOWNORMAL, SW_SHOWMAXIMIZED, ...).
    void Show(int show_command);

    HWND__* Handle() const { return window_.handle; }

    // The window procedure's body, run inside the application's dispatch.
    std::intptr_t HandleMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);

private:
    friend struct win32::WindowProcedure<Form>;

    template <typename Control>
    struct Named {
        std::string_view name;
        std::unique_ptr<Control> control;
    };

    // Its window from WM_NCCREATE on, nullptr from WM_NCDESTROY on.
    void Attach(HWND__* window) { window_.handle = window; }
    HWND__* CreateControl(const ControlLayout& control, int id);
    void AddControl(const ControlLayout& control, HWND__* handle);
    void AttachSpinners(const FormLayout& layout);
    void ArrangeTabOrder(const FormLayout& layout);
    void PutLabelsBeforeTheirFields(const FormLayout& layout);
    NumericEdit* EditOf(HWND__* handle) const;
    std::intptr_t Command(unsigned code, HWND__* control);
    std::intptr_t Notify(const void* header);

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

    Font font_;
    Font bold_font_;
    Window window_;
    int measured_text_height_ = DesignTextHeight;
    HWND__* first_in_tab_order_ = nullptr;
    HWND__* focus_ = nullptr;
    std::vector<Named<NumericEdit>> edits_;
    std::vector<Named<UpDown>> up_downs_;
    std::vector<Named<Button>> buttons_;
    std::vector<Named<Label>> labels_;
};

}  // namespace toolkit
