#pragma once

#include "toolkit/Application.h"
#include "toolkit/qt/MessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace test_support {

// What a modal message box showed.
struct BoxReading {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    const QWidget* owner = nullptr;  // the box's parent
};

// What ShownIcon reads from a picture that is none of the style's box icons.
constexpr auto kOtherPicture = QMessageBox::Icon(-1);

// The icon the box shows: the pixmap on its icon label, matched against the
// style's box icons at the label's size; none where the label is missing,
// hidden or empty.
inline QMessageBox::Icon ShownIcon(const toolkit::native::MessageDialog& box)
{
    const auto* label = box.findChild<const QLabel*>(QStringLiteral("icon"));
    if (!label || label->isHidden() || label->pixmap().isNull()) return QMessageBox::NoIcon;
    const auto pixels = [](const QPixmap& pixmap) {
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage shown = pixels(label->pixmap());
    const QSize size = label->pixmap().deviceIndependentSize().toSize();
    const std::pair<QStyle::StandardPixmap, QMessageBox::Icon> icons[] = {
        {QStyle::SP_MessageBoxCritical, QMessageBox::Critical},
        {QStyle::SP_MessageBoxWarning, QMessageBox::Warning},
        {QStyle::SP_MessageBoxInformation, QMessageBox::Information},
        {QStyle::SP_MessageBoxQuestion, QMessageBox::Question}};
    for (const auto& [standard, icon] : icons)
        if (pixels(box.style()->standardIcon(standard, nullptr, &box).pixmap(size)) == shown)
            return icon;
    return kOtherPicture;
}

// What a box shows, read from the real dialog.
inline BoxReading ReadBox(const toolkit::native::MessageDialog& box)
{
    return {box.windowTitle(), box.text(), ShownIcon(box),
            QMessageBox::StandardButtons(int(box.Buttons()->standardButtons())), box.parentWidget()};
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
#define TORMIK_GUI_TEST_MAIN(TestObject)              \
    int main(int argc, char** argv)                   \
    {                                                 \
        toolkit::Application application(argc, argv); \
        TestObject test;                              \
        return QTest::qExec(&test, argc, argv);       \
    }
