#pragma once

#include "toolkit/RunHandler.h"
#include "toolkit/win32/Form.h"

#include <memory>
#include <string>
#include <string_view>

namespace toolkit {

// The application object: the common controls, the message loop with the
// dialog navigation (Tab, Enter), the title shown on its boxes, and the
// standard error display for every failure that leaves a handler. Every
// window procedure of ours runs its body through Dispatch, so that no
// exception crosses the system's code.
class Application {
public:
    Application(int& argc, char** argv);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The title rule applied to the running executable's file name.
    static std::string Title();

    // Runs an event handler; a failure that leaves it goes to the error
    // display (a modal box with the error icon, one OK button and the
    // application title) and the program carries on, whatever was thrown.
    template <typename Handler>
    static void Dispatch(Handler&& handler)
    {
        RunHandler(handler, &ShowFailureText);
    }

    // Creates the main window, which the application owns, and assigns it
    // to `form`. A failure while it is made is shown in the error display
    // (and on standard error, should no box be drawn); Run then ends at once.
    template <typename FormType>
    void CreateForm(FormType*& form)
    {
        RunHandler(
            [&] {
                auto created = std::make_unique<FormType>();
                form = created.get();
                main_form_ = std::move(created);
            },
            &ShowStartFailure);
    }

    // Shows `form` as the process was started (maximised, minimised or
    // normal) and focuses its first control: the start of Run, for a form
    // made elsewhere as well.
    static void ShowAsStarted(Form& form);

    // Shows the main form (ShowAsStarted), runs the loop until the window is
    // closed, returns 0; 1 where the main form could not be made.
    int Run();

    // Handles one message as the loop does: the dialog navigation first.
    static void Deliver(HWND__* main_window, const void* message);

private:
    static void ShowFailureText(std::string_view text);
    static void ShowStartFailure(std::string_view text);

    std::unique_ptr<Form> main_form_;
};

}  // namespace toolkit
