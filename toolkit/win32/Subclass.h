#pragma once

#include <cstdint>
#include <functional>

struct HWND__;

namespace toolkit::native {

// A subclass of a control of the system, in front of the control's own
// procedure, held by the object of ours that answers its messages: each
// message goes to the handler, in the application's dispatch; the handler
// passes what it leaves alone to DefSubclassProc. It lets go once, whichever
// goes first: the control (at WM_NCDESTROY) or its holder.
class Subclass {
public:
    using Handler = std::function<std::intptr_t(HWND__* control, unsigned message,
                                                std::uintptr_t wparam, std::intptr_t lparam)>;

    Subclass(HWND__* control, Handler handler);
    ~Subclass();
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

private:
    friend struct SubclassProcedure;

    void Release();

    HWND__* control_;  // nullptr once let go
    Handler handler_;
};

}  // namespace toolkit::native
