#pragma once

#include <QAccessibleWidget>

namespace toolkit::native {

class NumericEdit;

// What a screen reader is told of a field: a spin button holding a number
// from its spinner's minimum to its maximum, whose steps it speaks as the new
// value, and a text as a line edit's, whose typing it echoes. A text that is
// no whole number has no value.
class NumericEditAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface,
                              public QAccessibleValueInterface {
public:
    explicit NumericEditAccessible(NumericEdit* field);

    // The field's interface, in place of Qt's own line edit's; null for any
    // other object.
    static QAccessibleInterface* Factory(const QString& class_name, QObject* object);
    // The value a field holding `text` has: none where it is no whole number.
    static QVariant ValueOf(const QString& text);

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

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    NumericEdit* Field() const;
};

}  // namespace toolkit::native
