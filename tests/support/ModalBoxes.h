#pragma once

#include "toolkit/Application.h"
#include "toolkit/qt/MessageBox.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <vector>

namespace test_support {

// What a modal message box showed.
struct BoxReading {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// What a box shows, read from the real dialog.
inline BoxReading ReadBox(const toolkit::native::MessageDialog& box)
{
    const bool error = box.icon() == toolkit::native::MessageDialog::Icon::Error;
    return {box.windowTitle(), box.text(), error ? QMessageBox::Critical : QMessageBox::NoIcon,
            QMessageBox::StandardButtons(int(box.Buttons()->standardButtons()))};
}

// Runs `action`; every modal message box that appears meanwhile is read back
// from the real dialog and closed with its OK button.
inline std::vector<BoxReading> AnswerBoxes(const std::function<void()>& action)
{
    std::vector<BoxReading> readings;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<toolkit::native::MessageDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        readings.push_back(ReadBox(*box));
        if (QAbstractButton* ok = box->Buttons()->button(QDialogButtonBox::Ok))
            ok->click();
        else
            box->reject();
    });
    poll.start();
    action();
    poll.stop();
    return readings;
}

}  // namespace test_support

// A test main that runs the test object under the program's own application
// object, so that its dispatch and error display are the real ones.
#define TORMIK_GUI_TEST_MAIN(TestObject)                  \
    int main(int argc, char** argv)                      \
    {                                                    \
        toolkit::Application application(argc, argv);   \
        TestObject test;                                 \
        return QTest::qExec(&test, argc, argv);          \
    }
