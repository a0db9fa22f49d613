/*
 * Presents a message box's text view to screen readers as static text, in the message's given form
 * rather than the shown one. The view's cursor works in shown offsets and callers use given ones,
 * so each offset is converted through the box's ShownText on its way in or out. The selection and
 * caret are not stored here: they are read from the view's cursor and changed through Select.
 */
#include "toolkit/qt/MessageTextAccessible.h"

#include "toolkit/qt/MessageDialog.h"

#include <QTextEdit>

#include <algorithm>

namespace toolkit::native {

MessageTextAccessible::MessageTextAccessible(QTextEdit* view)
    : QAccessibleWidget(view, QAccessible::StaticText)
{
}

// Asked before the view is fully made as well: the box it belongs to is its
// parent from the start, and the interface reads the box only when asked.
QAccessibleInterface* MessageTextAccessible::Factory(const QString& class_name, QObject* object)
{
    if (class_name != QLatin1StringView(QTextEdit::staticMetaObject.className())) return nullptr;
    // Other text edits keep Qt's own interface. Message() relies on this test when it casts the
    // parent without checking.
    if (!qobject_cast<MessageDialog*>(object->parent())) return nullptr;
    return new MessageTextAccessible(static_cast<QTextEdit*>(object));
}

QTextEdit* MessageTextAccessible::View() const
{
    return static_cast<QTextEdit*>(widget());
}

const ShownText& MessageTextAccessible::Message() const
{
    return static_cast<const MessageDialog*>(widget()->parentWidget())->Message();
}

int MessageTextAccessible::GivenOffset(int shown) const
{
    return static_cast<int>(Message().GivenOffset(static_cast<std::size_t>(shown)));
}

int MessageTextAccessible::ShownOffset(int given) const
{
    // A negative offset would turn into a huge unsigned one, so it is taken as 0.
    return static_cast<int>(Message().ShownOffset(static_cast<std::size_t>(std::max(given, 0))));
}

QString MessageTextAccessible::GivenText() const
{
    return QString::fromStdU16String(Message().Given());
}

QString MessageTextAccessible::text(QAccessible::Text t) const
{
    // Both are answered from the given text, so the isolates are not read out.
    if (t == QAccessible::Name || t == QAccessible::Value) return GivenText();
    return QAccessibleWidget::text(t);
}

QAccessible::State MessageTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void* MessageTextAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The cast picks the text interface's part of this object; with two base classes, a plain
    // pointer to the object would be the wrong address.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void MessageTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = View()->textCursor();
    // With no selection, or an index other than 0, both offsets stay 0.
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    *startOffset = GivenOffset(cursor.selectionStart());
    *endOffset = GivenOffset(cursor.selectionEnd());
}

int MessageTextAccessible::selectionCount() const
{
    return View()->textCursor().hasSelection() ? 1 : 0;
}

void MessageTextAccessible::Select(int start, int end)
{
    // textCursor() returns a copy, so nothing changes in the view until it is set back. Equal
    // offsets leave a bare caret and drop any selection.
    QTextCursor cursor = View()->textCursor();
    cursor.setPosition(ShownOffset(start));
    cursor.setPosition(ShownOffset(end), QTextCursor::KeepAnchor);
    View()->setTextCursor(cursor);
}

void MessageTextAccessible::addSelection(int startOffset, int endOffset)
{
    Select(startOffset, endOffset);  // the view holds one selection
}

void MessageTextAccessible::removeSelection(int selectionIndex)
{
    // Putting the caret where it already is clears the selection without moving it.
    if (selectionIndex == 0) setCursorPosition(cursorPosition());
}

void MessageTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) Select(startOffset, endOffset);
}

int MessageTextAccessible::cursorPosition() const
{
    return GivenOffset(View()->textCursor().position());
}

void MessageTextAccessible::setCursorPosition(int position)
{
    Select(position, position);
}

QString MessageTextAccessible::text(int startOffset, int endOffset) const
{
    // The end is exclusive: 2 to 5 takes three characters, those at 2, 3 and 4.
    return GivenText().mid(startOffset, endOffset - startOffset);
}

int MessageTextAccessible::characterCount() const
{
    // Counted in UTF-16 units, as the offsets are, so a character outside the basic plane counts
    // as two.
    return static_cast<int>(GivenText().size());
}

QRect MessageTextAccessible::characterRect(int offset) const
{
    // Works on a copy of the cursor, so measuring moves neither the caret nor the selection.
    QTextCursor cursor = View()->textCursor();
    cursor.setPosition(ShownOffset(offset));
    const QRect left = View()->cursorRect(cursor);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QRect right = View()->cursorRect(cursor);
    // A character at a line's end has no right edge on its line.
    const int width = right.top() == left.top() ? right.left() - left.left() : 0;
    // Carets at 40 and 48 on one line give a width of 8. In right-to-left text the next caret lies
    // to the left, and the negative difference becomes 0.
    const QRect character(left.left(), left.top(), std::max(width, 0), left.height());
    // Caret rectangles are in viewport coordinates, while accessibility clients expect screen
    // ones.
    return character.translated(View()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int MessageTextAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = View()->viewport()->mapFromGlobal(point);
    return GivenOffset(View()->cursorForPosition(local).position());
}

void MessageTextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // ensureCursorVisible follows the view's own cursor, so the range is selected first; this
    // replaces the user's selection and scrolls to the range's end.
    Select(startIndex, endIndex);
    View()->ensureCursorVisible();
}

QString MessageTextAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // The whole text is reported as a single run without attributes, whichever offset is asked
    // for.
    return {};
}

}  // namespace toolkit::native
