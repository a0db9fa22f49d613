#pragma once

struct HWND__;
struct tagMSG;

namespace toolkit::native {

class Form;

// The application's services on the system: the common controls and the
// dialog navigation (Tab, Enter) of the message loop.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Shows `form` as the process was started (maximised, minimised or
    // normal) and focuses its first control: the start of Run, for a form
    // made elsewhere as well.
    static void ShowAsStarted(Form& form);

    // Handles one message as the loop does: the dialog navigation first.
    static void Deliver(HWND__* main_window, tagMSG* message);
};

}  // namespace toolkit::native
