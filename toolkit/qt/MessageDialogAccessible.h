#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace toolkit::native {

// What a screen reader is told a box is: the error box an alert, as a
// standard critical box is, so that it is told from a message by more than
// its words; a message box a dialog.
struct MessageDialogAccessible {
    // The box's interface, in place of Qt's own dialog's; null for any other
    // object.
    static QAccessibleInterface* Factory(const QString& class_name, QObject* object);
};

}  // namespace toolkit::native
