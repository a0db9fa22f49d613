#include "toolkit/qt/Application.h"

#include "toolkit/TextRules.h"
#include "toolkit/qt/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

namespace toolkit {
namespace {

void ShowFailureText(std::string_view text)
{
    ShowErrorBox(Application::Title(), text);
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The program's icon from its resources, as a Windows resource file
    // carries it there.
    const QString icon = QStringLiteral(":/icons/application.svg");
    if (QFile::exists(icon)) setWindowIcon(QIcon(icon));
}

Application::~Application()
{
    main_form_.reset();  // while the application still stands
}

std::string Application::Title()
{
    return TitleFromFileName(QFileInfo(applicationFilePath()).fileName().toStdString());
}

void Application::ShowException(const std::exception& failure)
{
    ShowFailureText(ErrorText(failure.what()));
}

void Application::Dispatch(const std::function<void()>& handler)
{
    try {
        try {
            handler();
        } catch (const std::exception& failure) {
            ShowException(failure);
        } catch (...) {
            ShowFailureText(UnknownFailureText);
        }
    } catch (...) {
        // The error display itself failed: the loop must go on all the same,
        // so the last word is the plainest box there is.
        try {
            ShowFailureText(UnknownFailureText);
        } catch (...) {
        }
    }
}

int Application::Run()
{
    if (main_form_) main_form_->show();
    exec();
    return 0;
}

std::string CurrentFolder()
{
    return QDir::toNativeSeparators(QDir::currentPath()).toStdString();
}

}  // namespace toolkit
