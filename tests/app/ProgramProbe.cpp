// Loaded into the real program by the program test (LD_PRELOAD): once the
// main window is up, tells whether anything was written at start, clicks the
// save button, reads the box it shows, closes it, then closes the window.
// Prints what it saw, one line each, for the test to compare.
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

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
    QTimer::singleShot(0, ProbeWhenShown);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
