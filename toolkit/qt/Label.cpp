#include "toolkit/qt/Label.h"

#include "toolkit/qt/Utf8.h"
#include "toolkit/qt/Form.h"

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

void Label::SetTextShortening(std::string_view kept, std::string_view shortened, int design_width)
{
    const auto* form = qobject_cast<const Form*>(window());
    const int width = form ? form->Scaled(design_width) : design_width;
    const QString head = FromUtf8(kept);
    const QString tail = FromUtf8(shortened);
    const QFontMetrics metrics(font());
    const int room = width - metrics.horizontalAdvance(head);
    setText(head + metrics.elidedText(tail, Qt::ElideMiddle, room > 0 ? room : 0));
    setToolTip(head + tail);
    adjustSize();
}

}  // namespace toolkit
