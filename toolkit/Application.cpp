#include "toolkit/Application.h"

#include "toolkit/MessageBox.h"

#include <QFileInfo>

namespace toolkit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application()
{
    main_form_.reset();  // while the application still stands
}

QString Application::TitleFromFileName(const QString& file_name)
{
    const QString base = file_name.section(QLatin1Char('.'), 0, 0);
    if (base.isEmpty()) return base;
    return base.left(1) + base.mid(1).toLower();
}

QString Application::Title()
{
    return TitleFromFileName(QFileInfo(applicationFilePath()).fileName());
}

QString Application::WithFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString Application::Shortened(const QString& message)
{
    if (message.size() <= MaxShownLength) return message;
    qsizetype head = MaxShownLength / 2;
    qsizetype tail_start = message.size() - MaxShownLength / 2;
    // Never cut a character that takes two UTF-16 units in half.
    if (message[head].isLowSurrogate()) --head;
    if (message[tail_start].isLowSurrogate()) ++tail_start;
    return message.left(head) + QChar(0x2026) + message.mid(tail_start);
}

QString Application::ErrorText(const std::exception& failure)
{
    return WithFullStop(Shortened(QString::fromUtf8(failure.what())));
}

void Application::ShowException(const std::exception& failure)
{
    ShowErrorBox(Title(), ErrorText(failure));
}

void Application::Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        ShowException(failure);
    }
}

}  // namespace toolkit
