#include "toolkit/qt/Label.h"

#include "toolkit/qt/Utf8.h"

#include <QEvent>
#include <QFontMetrics>

namespace toolkit {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::SetText(std::string_view text)
{
    setText(FromUtf8(text));
    adjustSize();
}

void Label::SetTextShortening(std::string_view kept, std::string_view shortened)
{
    kept_ = FromUtf8(kept);
    shortened_ = FromUtf8(shortened);
    setToolTip(kept_ + shortened_);
    // Installed again, a filter only moves to the front: it still runs once.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    Shorten();
}

void Label::Shorten()
{
    const int width = parentWidget() ? parentWidget()->width() - 2 * x() : QWIDGETSIZE_MAX;
    const QFontMetrics metrics(font());
    const int room = width - metrics.horizontalAdvance(kept_);
    setText(kept_ + metrics.elidedText(shortened_, Qt::ElideMiddle, room > 0 ? room : 0));
    adjustSize();
}

bool Label::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) Shorten();
    return QLabel::eventFilter(watched, event);
}

}  // namespace toolkit
