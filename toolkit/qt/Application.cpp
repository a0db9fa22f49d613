#include "toolkit/qt/Application.h"

#include "toolkit/Application.h"
#include "toolkit/qt/Form.h"

#include "toolkit/TextRules.h"
#include "toolkit/qt/MessageBox.h"

#include <QDir>
#include <QLibraryInfo>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace toolkit {
namespace native {
namespace {

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether Qt is told on which platform to open its windows, or there is an
// X or Wayland display for its default one.
bool HasPlatform(int argc, char** argv)
{
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

// Qt would abort with advice to reinstall: one plain line instead.
int& RequirePlatform(int& argc, char** argv)
{
    if (!HasPlatform(argc, argv)) {
        const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
        std::fprintf(stderr, "%s: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                     TitleFromFileName(name).c_str());
        std::exit(1);
    }
    return argc;
}

// Read as PNG only: a reader left to find the format itself first loads
// every image format plugin (the SVG one with the SVG module) to ask each.
QPixmap ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(RequirePlatform(argc, argv), argv)
{
    // A file-size limit must fail the write with its error, not end the
    // program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The desktop entry's name: Wayland matches the window's app_id with it.
    setDesktopFileName(QStringLiteral(TOOLKIT_DESKTOP_FILE_NAME));
    // The program's icon from its resources, in every size they hold, as a
    // Windows resource file carries it there.
    QIcon icon;
    for (const QFileInfo& size : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addPixmap(ReadPng(size.filePath()));
    if (!icon.isNull()) setWindowIcon(icon);
}

void Application::ShowFailureText(std::string_view text)
{
    ShowErrorBox(toolkit::Application::Title(), text);
}

void Application::LoadQtTexts()
{
    auto* application = qobject_cast<Application*>(instance());
    if (!application || application->qt_texts_loaded_) return;
    application->qt_texts_loaded_ = true;
    if (application->qt_translation_.load(QStringLiteral("qtbase_ru"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&application->qt_translation_);
}

DescriptorReserve* Application::Reserve()
{
    auto* application = qobject_cast<Application*>(instance());
    return application ? &application->descriptor_reserve_ : nullptr;
}

}  // namespace native

Application::Application(int& argc, char** argv)
    : native_(std::make_unique<native::Application>(argc, argv))
{
}

Application::~Application() = default;

std::string Application::Title()
{
    return TitleFromFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
}

void Application::ShowStartFailure(std::string_view text)
{
    // Written first: the box may be what cannot be made.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    native::Application::ShowFailureText(text);
}

int Application::Run()
{
    if (!main_form_) return 1;
    main_form_->Native()->show();
    main_form_->FocusFirst();
    native_->exec();
    return 0;
}

std::string CurrentFolder()
{
    return QDir::toNativeSeparators(QDir::currentPath()).toStdString();
}

}  // namespace toolkit
