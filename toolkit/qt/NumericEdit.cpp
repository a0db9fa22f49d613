#include "toolkit/qt/NumericEdit.h"

#include "toolkit/Dispatch.h"
#include "toolkit/qt/Announcement.h"
#include "toolkit/qt/Application.h"
#include "toolkit/qt/NumericEditAccessible.h"
#include "toolkit/qt/Utf8.h"

#include <QAccessible>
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
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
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

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent)
{
    QAccessible::installFactory(&NumericEditAccessible::Factory);  // once, however many fields
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &NumericEdit::Change);
    // Every change of the number is heard as the new value, as a spin box's
    // is: a reader says nothing of a step's change of text.
    connect(this, &QLineEdit::textChanged, this, &NumericEdit::TellValue);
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

void NumericEdit::TellValue()
{
    // Read afresh: the field rule may have set another text within the
    // change.
    const QVariant value = NumericEditAccessible::ValueOf(text());
    if (!value.isValid() || value == told_value_) return;
    told_value_ = value;
    QAccessibleValueChangeEvent changed(this, value);
    QAccessible::updateAccessibility(&changed);
}

QRect NumericEdit::CharacterRect(int offset) const
{
    const QFontMetrics metrics(font());
    const QString shown = displayText();
    // The caret's place tells how far the text is scrolled.
    const QRect caret = cursorRect();
    const int scrolled = caret.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {scrolled + metrics.horizontalAdvance(shown.left(offset)), caret.top(),
            metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height()};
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
    const bool by_left_click =
        event->reason() == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (by_left_click || event->reason() == Qt::PopupFocusReason) return;
    // Once Qt has told screen readers of the focus, which it does after this
    // event: a reader says the field's name before its selected text.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus()) selectAll();
        },
        Qt::QueuedConnection);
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
    const QString text = FromUtf8(description);
    if (native_.accessibleDescription() == text) return;
    native_.setAccessibleDescription(text);
    // A description that comes while the field is in use is said then, not
    // only at the next focus: after the change of text that brought it,
    // which a reader says first.
    if (text.isEmpty() || !native_.hasFocus()) return;
    QMetaObject::invokeMethod(
        &native_, [field = &native_, text] { Announce(*field, text); }, Qt::QueuedConnection);
}

}  // namespace toolkit
