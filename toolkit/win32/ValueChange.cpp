#include "toolkit/win32/ValueChange.h"

#include <windows.h>

#include <utility>

namespace toolkit::native {
namespace {

// The control whose own event is listened for, and whether it came: the hook
// runs in this process (the toolkit is linked into its executable), on this
// thread, inside the call that raises the event.
HWND listened = nullptr;
bool heard = false;

void CALLBACK Hear(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD)
{
    if (window && window == listened && object == OBJID_CLIENT) heard = true;
}

// Listens for the control's own value-change events while it lives, the one
// listened for before put back after.
class Listening {
public:
    explicit Listening(HWND control)
        : outer_(std::exchange(listened, control)),
          outer_heard_(std::exchange(heard, false)),
          hook_(SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE,
                                GetModuleHandleW(nullptr), &Hear, GetCurrentProcessId(),
                                GetCurrentThreadId(), WINEVENT_INCONTEXT))
    {
    }
    ~Listening()
    {
        if (hook_) UnhookWinEvent(hook_);
        listened = outer_;
        heard = outer_heard_;
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    // Without a hook nothing can be heard: the event is raised all the same.
    bool Heard() const { return hook_ && heard; }

private:
    HWND outer_;
    bool outer_heard_;
    HWINEVENTHOOK hook_;
};

}  // namespace

bool ChangeValue(HWND__* control, const std::function<bool()>& change)
{
    bool told = false;
    bool changed = false;
    {
        const Listening listening(control);
        changed = change();
        told = listening.Heard();
    }
    if (changed && !told) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    return changed;
}

}  // namespace toolkit::native
