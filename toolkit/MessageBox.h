#pragma once

#include <QString>

namespace toolkit {

// A modal box with the message, no icon and one OK button; returns when the
// user has closed it.
void ShowMessageBox(const QString& title, const QString& text);

// The same box with the error icon.
void ShowErrorBox(const QString& title, const QString& text);

}  // namespace toolkit
