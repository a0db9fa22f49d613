#pragma once

#include <QColor>
#include <QLineEdit>

#include <functional>

namespace toolkit {

// A single-line text field that takes only digits from the keyboard (pasting
// and dropping take any text), with no length limit. It raises its change
// event once for every change of its text, whoever makes it, and selects its
// whole text whenever it gains the focus other than by a left click.
class NumericEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit NumericEdit(QWidget* parent = nullptr);

    // The change event; runs through the application's dispatch.
    std::function<void()> OnChange;

    // Raises the change event, as a write by the field's buddy control does.
    void Change();

    QColor Color() const;
    void SetColor(const QColor& color);
    // The background colour the field was created with.
    QColor WindowColor() const { return window_color_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QColor window_color_;
};

}  // namespace toolkit
