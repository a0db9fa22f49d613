#include "toolkit/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace toolkit {
namespace {

void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    // Texts may hold whatever the user pasted: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowMessageBox(const QString& title, const QString& text)
{
    ShowBox(QMessageBox::NoIcon, title, text);
}

void ShowErrorBox(const QString& title, const QString& text)
{
    ShowBox(QMessageBox::Critical, title, text);
}

}  // namespace toolkit
