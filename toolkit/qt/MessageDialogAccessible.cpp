/*
 * Gives screen readers the role of a message box, chosen from its icon when the interface is made.
 */
#include "toolkit/qt/MessageDialogAccessible.h"

#include "toolkit/qt/MessageDialog.h"

#include <QAccessibleWidget>

namespace toolkit::native {

QAccessibleInterface* MessageDialogAccessible::Factory(const QString& class_name, QObject* object)
{
    if (class_name != QLatin1StringView(MessageDialog::staticMetaObject.className())) return nullptr;
    // The class name tested above is what makes this cast valid.
    auto* box = static_cast<MessageDialog*>(object);
    const QAccessible::Role role =
        box->icon() == MessageDialog::Icon::Error ? QAccessible::AlertMessage : QAccessible::Dialog;
    return new QAccessibleWidget(box, role);
}

}  // namespace toolkit::native
