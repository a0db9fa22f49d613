#include "toolkit/NumericEdit.h"

#include "toolkit/Application.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <limits>

namespace toolkit {
namespace {

bool IsDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Typed text, as opposed to shortcuts and editing keys, which carry control
// characters or modifiers.
bool IsTypedText(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isPrint()) return false;
    return true;
}

}  // namespace

NumericEdit::NumericEdit(QWidget* parent)
    : QLineEdit(parent), window_color_(palette().color(QPalette::Base))
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &NumericEdit::Change);
}

void NumericEdit::Change()
{
    if (OnChange) Application::Dispatch(OnChange);
}

QColor NumericEdit::Color() const
{
    return palette().color(QPalette::Base);
}

void NumericEdit::SetColor(const QColor& color)
{
    if (color == Color()) return;
    QPalette colored = palette();
    colored.setColor(QPalette::Base, color);
    setPalette(colored);
}

void NumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsTypedText(event) && !IsDigits(event->text())) {
        event->accept();  // swallowed, as a digits-only field does
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumericEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!IsDigits(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void NumericEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A left click places the caret; a context menu closing gives the focus
    // back as it was. Every other way in selects the whole text.
    const bool by_left_click = event->reason() == Qt::MouseFocusReason &&
                               (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (!by_left_click && event->reason() != Qt::PopupFocusReason) selectAll();
}

}  // namespace toolkit
