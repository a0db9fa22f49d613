/*
 * Shows plain text, and can keep a line fitted to its parent's width by eliding its second part in
 * the middle. The parts are stored whole, so each resize of the parent, seen through an event
 * filter, shortens from the full text again.
 */
#include "toolkit/qt/Label.h"

#include "toolkit/qt/Utf8.h"

#include <QEvent>
#include <QFontMetrics>

namespace toolkit {
namespace native {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::Shorten(const QString& kept, const QString& shortened)
{
    kept_ = kept;
    shortened_ = shortened;
    setToolTip(kept_ + shortened_);
    // Installed again, a filter only moves to the front: it still runs once.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    Shorten();
}

void Label::Shorten()
{
    // Leaves the same margin on the right as on the left: at x 10 in a parent 400 wide, the line
    // gets 380.
    const int width = parentWidget() ? parentWidget()->width() - 2 * x() : QWIDGETSIZE_MAX;
    const QFontMetrics metrics(font());
    // Only the second part gives way; the kept part is shown whole even when it alone is wider
    // than the line.
    const int room = width - metrics.horizontalAdvance(kept_);
    setText(kept_ + metrics.elidedText(shortened_, Qt::ElideMiddle, room > 0 ? room : 0));
    adjustSize();
}

bool Label::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) Shorten();
    return QLabel::eventFilter(watched, event);
}

}  // namespace native

void Label::SetTextShortening(std::string_view kept, std::string_view shortened)
{
    native_.Shorten(FromUtf8(kept), FromUtf8(shortened));
}

}  // namespace toolkit
