#include "toolkit/qt/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace toolkit::native {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void Announce(QWidget& source, const QString& text)
{
    QAccessibleAnnouncementEvent announcement(&source, text);
    QAccessible::updateAccessibility(&announcement);
}

#else

namespace {

// Qt before 6.8 has no announcement, and sends a change of name or
// description with the object in place of the text, which Orca cannot say.
// What Orca says as it comes is a notification being shown: an empty widget,
// drawn nowhere, with that role and the text as its name.
class Notice : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

QAccessibleInterface* NoticeAccessible(const QString& class_name, QObject* object)
{
    if (class_name != QLatin1StringView(Notice::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

void Announce(QWidget& source, const QString& text)
{
    QAccessible::installFactory(&NoticeAccessible);
    QWidget* window = source.window();
    auto* notice = window->findChild<Notice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new Notice(window);
        notice->setGeometry(0, 0, 0, 0);
        notice->setFocusPolicy(Qt::NoFocus);
    }
    // Shown anew for each text: the showing is what is said.
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

#endif

}  // namespace toolkit::native

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "Announcement.moc"
#endif
