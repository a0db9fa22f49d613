#pragma once

#include <QApplication>
#include <QWidget>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace toolkit {

// The application object: the message loop, the title shown on its boxes,
// and the standard error display for every failure that leaves a handler.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The executable's file name up to its first full stop, every character
    // after the first in lower case ("Project_Tormik" gives "Project_tormik").
    static QString TitleFromFileName(const QString& file_name);
    // The title of the running executable.
    static QString Title();

    // The message as the error display shows it: a full stop is appended
    // when the last character's code is above that of the full stop.
    static QString WithFullStop(const QString& message);

    // The message shortened for a box: past MaxShownLength characters the
    // middle gives way to an ellipsis, its start and end kept.
    static constexpr qsizetype MaxShownLength = 400;
    static QString Shortened(const QString& message);

    // The text the error display shows for a failure.
    static QString ErrorText(const std::exception& failure);

    // Shows the standard error display for a failure: a modal box with the
    // error icon, one OK button and the application title.
    static void ShowException(const std::exception& failure);

    // Runs an event handler; a failure that leaves it goes to the error
    // display and the program carries on.
    static void Dispatch(const std::function<void()>& handler);

    // Creates the main window, which the application owns, and assigns it
    // to `form`.
    template <typename FormType>
    void CreateForm(FormType*& form)
    {
        auto created = std::make_unique<FormType>();
        form = created.get();
        main_form_ = std::move(created);
    }

private:
    std::unique_ptr<QWidget> main_form_;
};

}  // namespace toolkit
