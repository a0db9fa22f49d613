#pragma once

#include <cstdint>
#include <optional>

struct HWND__;

namespace toolkit::native {

// One of the form's child controls. The form hands each notification a
// child sends it (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR...) to the control it
// concerns, found from the child's handle, so that each control answers its
// own.
class Control {
public:
    // Takes over a child window the form has created.
    explicit Control(HWND__* handle);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND__* Handle() const { return handle_; }

    // The control that took over `child`, or null.
    static Control* Of(HWND__* child);

    // The answer to a notification from the control; none leaves it to the
    // system's default.
    virtual std::optional<std::intptr_t> Notified(unsigned message, std::uintptr_t wparam,
                                                  std::intptr_t lparam);

    // The form is about to appear for the first time.
    virtual void FormShowing() {}
    // The form's client area has a new size (not on minimising).
    virtual void FormResized() {}
    // The system's colours or theme have changed while the form is up.
    virtual void SystemColorsChanged() {}

private:
    HWND__* handle_;
};

}  // namespace toolkit::native
