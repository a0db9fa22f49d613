/*
 * Presents a numeric field to assistive technology through Qt's accessibility interfaces. The
 * factory creates an adapter for a matching field, and interface_cast then hands out its text,
 * editing and value views. No text or value is stored here: each query reads the live field, so
 * the views agree. Edits go back by two paths: text edits all pass through replaceText into
 * setText, while a numeric value is clamped and written through SetSpinnerText.
 */
#include "toolkit/qt/NumericEditAccessible.h"

#include "toolkit/qt/NumericEdit.h"
#include "toolkit/SpinnerPosition.h"

#include <algorithm>

namespace toolkit::native {

NumericEditAccessible::NumericEditAccessible(NumericEdit* field)
    : QAccessibleWidget(field, QAccessible::SpinBox)
{
}

QAccessibleInterface* NumericEditAccessible::Factory(const QString& class_name, QObject* object)
{
    // The name match is what makes the downcast below valid. Null lets Qt go on looking for
    // another interface.
    if (class_name != QLatin1StringView(NumericEdit::staticMetaObject.className())) return nullptr;
    return new NumericEditAccessible(static_cast<NumericEdit*>(object));
}

NumericEdit* NumericEditAccessible::Field() const
{
    return static_cast<NumericEdit*>(widget());
}

QString NumericEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return Field()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State NumericEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

void* NumericEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each interface is a separate base subobject, so the cast must adjust the pointer before it
    // becomes void*; returning plain this would give callers the wrong address.
    switch (t) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(t);
    }
}

void NumericEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // With no selection, or an index other than 0, both offsets stay 0, an empty range.
    if (selectionIndex != 0 || !Field()->hasSelectedText()) return;
    *startOffset = Field()->selectionStart();
    *endOffset = Field()->selectionEnd();
}

int NumericEditAccessible::selectionCount() const
{
    return Field()->hasSelectedText() ? 1 : 0;
}

void NumericEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);  // the field holds one selection
}

void NumericEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) Field()->deselect();
}

void NumericEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Offsets are start and end, but the line edit takes a start and a length: 1 to 3 becomes
    // start 1, length 2.
    if (selectionIndex == 0) Field()->setSelection(startOffset, endOffset - startOffset);
}

int NumericEditAccessible::cursorPosition() const
{
    return Field()->cursorPosition();
}

void NumericEditAccessible::setCursorPosition(int position)
{
    Field()->setCursorPosition(position);
}

QString NumericEditAccessible::text(int startOffset, int endOffset) const
{
    return Field()->text().mid(startOffset, endOffset - startOffset);
}

int NumericEditAccessible::characterCount() const
{
    return static_cast<int>(Field()->text().size());
}

QRect NumericEditAccessible::characterRect(int offset) const
{
    // Readers expect screen coordinates, so the field-relative rectangle is shifted by the field's
    // origin on screen.
    return Field()->CharacterRect(offset).translated(Field()->mapToGlobal(QPoint(0, 0)));
}

int NumericEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
}

void NumericEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Selecting the range moves the cursor to its end, and the line edit scrolls to keep the
    // cursor visible. The previous selection is lost.
    setSelection(0, startIndex, endIndex);
}

QString NumericEditAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // An empty string over the whole text reports a single run without formatting.
    return {};
}

// Edits by a reader replace the text as a paste does: the field rule, not
// the keyboard filter, judges them.
void NumericEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void NumericEditAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void NumericEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // text() returns a copy, so the field changes only once, through setText. In "125", replacing
    // 1 to 2 with "7" gives "175".
    Field()->setText(Field()->text().replace(startOffset, endOffset - startOffset, text));
}

QVariant NumericEditAccessible::ValueOf(const QString& text)
{
    bool number = false;
    // Empty text, "12a" and numbers too large for int all fail to convert and give an invalid
    // QVariant. A number that converts is not clamped here.
    const int value = text.toInt(&number);
    return number ? QVariant(value) : QVariant();
}

QVariant NumericEditAccessible::currentValue() const
{
    return ValueOf(Field()->text());
}

// A reader's value is kept in the range, as a step keeps it.
void NumericEditAccessible::setCurrentValue(const QVariant& value)
{
    // A value that cannot convert becomes 0 before clamping.
    Field()->SetSpinnerText(
        std::to_string(std::clamp(value.toInt(), SpinnerPosition::Min, SpinnerPosition::Max)));
}

QVariant NumericEditAccessible::maximumValue() const
{
    return SpinnerPosition::Max;
}

QVariant NumericEditAccessible::minimumValue() const
{
    return SpinnerPosition::Min;
}

QVariant NumericEditAccessible::minimumStepSize() const
{
    return 1;
}

}  // namespace toolkit::native
