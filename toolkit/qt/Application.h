#pragma once

#include "toolkit/RunHandler.h"
#include "toolkit/qt/DescriptorReserve.h"

#include <QApplication>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <string>

namespace toolkit {

// The application object: the message loop, the title shown on its boxes,
// and the standard error display for every failure that leaves a handler.
class Application : public QApplication {
    Q_OBJECT

public:
    // Started where no display can be opened, says so in one line and ends
    // the process with exit code 1.
    Application(int& argc, char** argv);
    ~Application() override;

    // The title rule applied to the running executable's file name.
    static std::string Title();

    // Runs an event handler; a failure that leaves it goes to the error
    // display (a modal box with the error icon, one OK button and the
    // application title) and the program carries on.
    template <typename Handler>
    static void Dispatch(Handler&& handler)
    {
        RunHandler(handler, &ShowFailureText);
    }

    // Creates the main window, which the application owns, and assigns it
    // to `form`.
    template <typename FormType>
    void CreateForm(FormType*& form)
    {
        auto created = std::make_unique<FormType>();
        form = created.get();
        main_form_ = std::move(created);
    }

    // Shows the main form and runs the message loop until it is closed.
    int Run();

    // Qt's own texts (context menus, box buttons) in the window's language,
    // loaded before the first of them is made rather than at start, which
    // draws none; without the translation installed they stay in English.
    static void LoadQtTexts();

    // The descriptors every box releases while it is shown; null without
    // an application object.
    static DescriptorReserve* Reserve();

private:
    static void ShowFailureText(std::string_view text);

    QTranslator qt_translation_;
    bool qt_texts_loaded_ = false;
    DescriptorReserve descriptor_reserve_;
    std::unique_ptr<QWidget> main_form_;
};

// The process's current folder, with the platform's separators.
std::string CurrentFolder();

}  // namespace toolkit
