#pragma once

#include "toolkit/Button.h"
#include "toolkit/win32/Control.h"
#include "toolkit/win32/Subclass.h"

namespace toolkit::native {

// The button on the system's push button, which clicks on Space (the
// control's own) and, focused, on Enter too.
class Button : public Control {
public:
    explicit Button(HWND__* handle);

    toolkit::Button& Surface() { return surface_; }

    // BN_CLICKED: the control reports a click.
    std::optional<std::intptr_t> Notified(unsigned message, std::uintptr_t wparam,
                                          std::intptr_t lparam) override;

private:
    void Clicked();

    toolkit::Button surface_{*this};
    Subclass subclass_;
};

}  // namespace toolkit::native
