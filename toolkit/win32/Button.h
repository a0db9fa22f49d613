#pragma once

#include <functional>

struct HWND__;

namespace toolkit {

// The system's push button; its click event runs through the application's
// dispatch. While focused it is activated by Space (the control's own) and
// by Enter alike.
class Button {
public:
    // Takes over a push button the form has created.
    explicit Button(HWND__* handle);
    ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    std::function<void()> OnClick;

    // The control reports a click.
    void Clicked();

    HWND__* Handle() const { return handle_; }

private:
    HWND__* handle_;

    friend struct ButtonSubclass;
};

}  // namespace toolkit
