#pragma once

#include "toolkit/RunHandler.h"

#include <string_view>

struct HWND__;
struct tagMSG;

namespace toolkit::native {

class Form;

// The application's services on the system: the common controls, the
// dialog navigation (Tab, Enter) of the message loop, and the error display
// every handler's failure goes to. Every window procedure of ours runs its
// body through Dispatch, so that no exception crosses the system's code.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs an event handler; a failure that leaves it goes to the error
    // display (a modal box with the error icon, one OK button and the
    // application title) and the program carries on, whatever was thrown.
    template <typename Handler>
    static void Dispatch(Handler&& handler)
    {
        RunHandler(handler, &ShowFailureText);
    }

    static void ShowFailureText(std::string_view text);

    // Shows `form` as the process was started (maximised, minimised or
    // normal) and focuses its first control: the start of Run, for a form
    // made elsewhere as well.
    static void ShowAsStarted(Form& form);

    // Handles one message as the loop does: the dialog navigation first.
    static void Deliver(HWND__* main_window, tagMSG* message);
};

}  // namespace toolkit::native
