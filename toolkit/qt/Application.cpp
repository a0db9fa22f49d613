#include "toolkit/qt/Application.h"

#include "toolkit/Application.h"
#include "toolkit/qt/Form.h"

#include "toolkit/qt/start/DescriptorLimit.h"
#include "toolkit/qt/start/DisplayCheck.h"
#include "toolkit/qt/start/StartMessages.h"
#include "toolkit/TextRules.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QSemaphore>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

namespace toolkit {
namespace native {
namespace {

std::string TitleOf(int argc, char** argv)
{
    return TitleFromFileName(argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "");
}

// Everything the start must settle before Qt is loaded: what Qt cannot
// survive ends here in one line of the program's own and exit code 1.
int& PrepareStart(int& argc, char** argv)
{
    const std::string title = TitleOf(argc, argv);
    try {
        // First: the display's check needs descriptors of its own.
        RequireDescriptorsToStart();
        RequireDisplay(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), failure.what());
        std::exit(1);
    }
    // Each backing store's shared memory would come from the X server as a
    // descriptor; one that arrives at the limit closes the connection, and
    // the window stops answering. The pixels go over the connection itself.
    ::setenv("QT_XCB_NO_MITSHM", "1", 1);
    // Qt 6.8 (not yet 6.4) splits large fills, scalings and image
    // conversions over a pool of QtGui's own, whose threads are made when a
    // paint first needs more of them (a larger window) and retire when idle:
    // a thread made at the limit gets no descriptor for its event loop, and
    // GLib ends the program. Without the pool Qt paints on the thread that
    // asks.
    ::setenv("QT_NO_GUI_THREADPOOL", "1", 1);
    HoldStartMessages(title + ": cannot open the window on " + NamedDisplay(argc, argv) +
                      ": Qt cannot start its platform there; start it from a desktop session, or set "
                      "QT_QPA_PLATFORM to an installed platform");
    return argc;
}

// Every thread Qt starts makes a descriptor for its event loop as it starts,
// and the process ends where it cannot (GLib's or Qt's own abort): each is
// made here, before the reserve is taken, and none later. The accessibility
// bridge's bus thread comes with the first question whether accessibility
// is active. Qt 6.4 paints large areas and converts large images on its
// global pool's threads: one worker, made now and never retired, does
// that for the whole run.
void StartThreadsForGood()
{
    QAccessible::isActive();
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    // The task runs once the worker's event loop has its descriptor. (The
    // pool's waitForDone would retire the worker again.)
    QSemaphore running;
    pool->start([&running] { running.release(); });
    running.acquire();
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

Application::Application(int& argc, char** argv) : QApplication(PrepareStart(argc, argv), argv)
{
    // A platform that starts without a screen (linuxfb without a
    // framebuffer) cannot show the window either.
    if (!QGuiApplication::primaryScreen()) FailStart();
    PassOnStartMessages();
    StartThreadsForGood();
    descriptor_reserve_.Fill();
    // The desktop entry's name: Wayland matches the window's app_id with it.
    setDesktopFileName(QStringLiteral(TOOLKIT_DESKTOP_FILE_NAME));
    // The program's icon from its resources, in every size they hold, as a
    // Windows resource file carries it there.
    QIcon icon;
    for (const QFileInfo& size : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addPixmap(ReadPng(size.filePath()));
    if (!icon.isNull()) setWindowIcon(icon);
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
    return TitleFromFileName(
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
}

int Application::Run()
{
    if (!main_form_) return 1;
    // Before it is shown: on its activation Qt would choose a focus of its
    // own.
    main_form_->FocusFirst();
    main_form_->Native()->show();
    native_->exec();
    return 0;
}

std::string CurrentFolder()
{
    return QDir::toNativeSeparators(QDir::currentPath()).toStdString();
}

}  // namespace toolkit
