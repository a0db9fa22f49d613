#include "toolkit/qt/NumericEdit.h"

#include "toolkit/Dispatch.h"
#include "toolkit/qt/Application.h"
#include "toolkit/qt/Utf8.h"

#include <QApplication>
#include <QContextMenuEvent>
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

Rgb ToRgb(const QColor& color)
{
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

}  // namespace

namespace native {

NumericEdit::NumericEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &NumericEdit::Change);
}

QMenu* NumericEdit::createStandardContextMenu()
{
    Application::LoadQtTexts();
    return QLineEdit::createStandardContextMenu();
}

void NumericEdit::contextMenuEvent(QContextMenuEvent* event)
{
    Application::LoadQtTexts();  // QLineEdit's own menu is made from here
    QLineEdit::contextMenuEvent(event);
}

void NumericEdit::Change()
{
    if (surface_.OnChange) Dispatch(surface_.OnChange);
}

std::string NumericEdit::SpinnerText() const
{
    return text().toStdString();
}

void NumericEdit::SetSpinnerText(const std::string& text)
{
    setText(FromUtf8(text));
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
    // back as it was. Every other way in selects the whole text. The press
    // after a click's focus would place the caret anyway, but with Shift it
    // extends the selection from its anchor, which selecting all would move
    // to the start.
    const bool by_left_click = event->reason() == Qt::MouseFocusReason &&
                               (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (!by_left_click && event->reason() != Qt::PopupFocusReason) selectAll();
}

}  // namespace native

std::string NumericEdit::Text() const
{
    return native_.text().toStdString();
}

void NumericEdit::SetText(std::string_view text)
{
    native_.setText(FromUtf8(text));
}

void NumericEdit::SetTextSelected(std::string_view text)
{
    SetText(text);
    if (native_.hasFocus()) native_.selectAll();
}

Rgb NumericEdit::Color() const
{
    return ToRgb(native_.palette().color(QPalette::Base));
}

void NumericEdit::SetColor(Rgb color)
{
    if (color == WindowColor()) {
        // Inherited again, and so followed when the palette changes.
        if (native_.testAttribute(Qt::WA_SetPalette)) native_.setPalette(QPalette());
        return;
    }
    if (color == Color()) return;
    QPalette colored = native_.palette();
    colored.setColor(QPalette::Base, QColor(color.red, color.green, color.blue));
    native_.setPalette(colored);
}

Rgb NumericEdit::WindowColor() const
{
    // What the field inherits, whatever colour it has of its own.
    const QWidget* parent = native_.parentWidget();
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(&native_);
    return ToRgb(inherited.color(QPalette::Base));
}

void NumericEdit::SetDescription(std::string_view description)
{
    native_.setAccessibleDescription(FromUtf8(description));
}

}  // namespace toolkit
