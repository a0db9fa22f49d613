#pragma once

#include "toolkit/NumericEdit.h"
#include "toolkit/Rgb.h"
#include "toolkit/SpinnerPosition.h"

#include <QLineEdit>

namespace toolkit::native {

// The field on Qt's line edit: its keyboard filter, its focus rule and its
// change event. Its window colour is inherited rather than set, so that it
// follows a change of the application's palette; only another colour (red)
// is the field's own.
class NumericEdit : public QLineEdit, public SpinnerField {
    Q_OBJECT

public:
    explicit NumericEdit(QWidget* parent = nullptr);

    toolkit::NumericEdit& Surface() { return surface_; }

    // Raises the change event, as a write by the field's spinner does.
    void Change() override;
    std::string SpinnerText() const override;
    void SetSpinnerText(const std::string& text) override;

    // Where the character at `offset` is drawn, in the field's coordinates.
    QRect CharacterRect(int offset) const;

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
    // Tells screen readers of a change of the value.
    void TellValue();

    toolkit::NumericEdit surface_{*this};
    QVariant told_value_;
};

}  // namespace toolkit::native
