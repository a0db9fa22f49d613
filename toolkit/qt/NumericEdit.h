#pragma once

#include "toolkit/Rgb.h"

#include <QColor>
#include <QLineEdit>

#include <functional>
#include <string>
#include <string_view>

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

    std::string Text() const;
    // An equal text raises no change event, any other exactly one.
    void SetText(std::string_view text);
    // SetText, then the whole text selected while the field has the focus,
    // so that the next digit typed replaces it.
    void SetTextSelected(std::string_view text);

    // The background colour.
    Rgb Color() const;
    void SetColor(Rgb color);
    // The background colour the field was created with.
    Rgb WindowColor() const { return window_color_; }

    // The standard context menu, in the window's language. Hides
    // QLineEdit's, which is not virtual, so that a menu made by the caller
    // is translated as the one the field shows.
    QMenu* createStandardContextMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Rgb window_color_;
};

}  // namespace toolkit
