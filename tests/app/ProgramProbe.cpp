// Loaded into the real program by the program test (LD_PRELOAD): as the main
// window appears, before the window system has made it active, reads where
// its focus is, what is selected and the colour of each field; once it is up,
// tells whether anything was written at start, clicks the save button, reads
// the box it shows, closes it, then closes the window. Prints what it saw,
// one line each, for the test to compare.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

// What is drawn inside a field's frame, above its text.
QString ColourOf(QLineEdit* field)
{
    return field ? field->grab().toImage().pixelColor(field->width() / 2, 3).name() : "none";
}

void PrintStartState(QWidget* window)
{
    const QWidget* focus = window->focusWidget();
    auto* first = window->findChild<QLineEdit*>(QStringLiteral("E_min"));
    std::printf("focus at start: %s\nselected at start: %s\n",
                focus ? qPrintable(focus->objectName()) : "none",
                first ? qPrintable(first->selectedText()) : "");
    std::printf("fields at start:");
    for (const char* name : {"E_min", "E_med", "E_max"})
        std::printf(" %s", qPrintable(ColourOf(window->findChild<QLineEdit*>(name))));
    std::printf("\n");
}

// The main window's first show: its children are shown already, and its
// activation, where Qt would choose a focus of its own, comes later.
class StartWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window && window->isWindow() &&
            window->findChild<QPushButton*>(QStringLiteral("B_generate"))) {
            PrintStartState(window);
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }
};

void ReadAndCloseBox()
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box) {
        QTimer::singleShot(20, ReadAndCloseBox);
        return;
    }
    const QTextEdit* text = box->findChild<QTextEdit*>();
    std::printf("box title: %s\nbox text: %s\n", qPrintable(box->windowTitle()),
                text ? qPrintable(text->toPlainText()) : "");
    box->accept();
}

void ProbeWhenShown()
{
    QWidget* window = QApplication::activeWindow();
    auto* save = window ? window->findChild<QPushButton*>(QStringLiteral("B_generate")) : nullptr;
    if (!save) {
        QTimer::singleShot(20, ProbeWhenShown);
        return;
    }
    std::printf("written at start: %s\n",
                QFile::exists(QStringLiteral("generated_eeprom.bin")) ? "yes" : "no");
    QTimer::singleShot(0, ReadAndCloseBox);
    save->click();
    window->close();
    std::fflush(stdout);
}

void StartProbe()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new StartWatch(application));
    QTimer::singleShot(0, ProbeWhenShown);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
