#include "toolkit/qt/MessageBox.h"

#include "toolkit/qt/Utf8.h"
#include <QApplication>
#include <QMessageBox>

namespace toolkit {
namespace {

void ShowBox(QMessageBox::Icon icon, std::string_view title, std::string_view text)
{
    QMessageBox box(icon, FromUtf8(title), FromUtf8(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Texts may hold whatever the user pasted: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowMessageBox(std::string_view title, std::string_view text)
{
    ShowBox(QMessageBox::NoIcon, title, text);
}

void ShowErrorBox(std::string_view title, std::string_view text)
{
    ShowBox(QMessageBox::Critical, title, text);
}

}  // namespace toolkit
