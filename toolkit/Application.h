#pragma once

#include "toolkit/Form.h"
#include "toolkit/RunHandler.h"

#include <memory>
#include <string>
#include <string_view>

namespace toolkit {

namespace native {
class Application;
}

// The application object: the message loop, the title shown on its boxes,
// and the standard error display for every failure that leaves a handler.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The title rule applied to the running executable's file name.
    static std::string Title();

    // Creates the main window, which the application owns, and assigns it
    // to `form`. A failure while it is made is shown in the error display
    // and on standard error (should no box be drawn); Run then ends at once.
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

    // Shows the main form as the process was started (normal, maximised or
    // minimised) with the focus on its first control, and runs the message
    // loop until it is closed; 0, or 1 where the main form could not be made.
    int Run();

private:
    static void ShowStartFailure(std::string_view text);

    // Declared first: it outlives the form.
    std::unique_ptr<native::Application> native_;
    std::unique_ptr<Form> main_form_;
};

// The process's current folder, with the platform's separators.
std::string CurrentFolder();

}  // namespace toolkit
