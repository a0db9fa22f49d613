#pragma once

#include <QAccessibleWidget>

class QTextEdit;

namespace toolkit {
class ShownText;
}

namespace toolkit::native {

// What a screen reader is told of a box's message: a static text, as a
// message box's label is, holding the message as given. The isolates the box
// shows around the quoted text are left out, as they are from Ctrl+C, and
// every offset is one in the given text.
class MessageTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // `view` is the box's text view, a child of the box.
    explicit MessageTextAccessible(QTextEdit* view);

    // The box's text view's interface, in place of Qt's own; null for any
    // other object.
    static QAccessibleInterface* Factory(const QString& class_name, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QTextEdit* View() const;
    // The box's message, and the mapping of its offsets, written once there.
    const ShownText& Message() const;
    QString GivenText() const;
    int GivenOffset(int shown) const;
    int ShownOffset(int given) const;
    // Selects from `start` to `end`, offsets in the given text.
    void Select(int start, int end);
};

}  // namespace toolkit::native
