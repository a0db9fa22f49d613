#pragma once

#include "toolkit/SpinnerPosition.h"
#include "toolkit/UpDown.h"

#include <QWidget>

#include <string_view>

class QToolButton;

namespace toolkit::native {

class NumericEdit;

// The spinner as two of Qt's tool buttons, which screen readers name by
// their direction ("Больше", "Меньше"), stepping at a fixed rate while held.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    toolkit::UpDown& Surface() { return surface_; }

    // Places the arrows against the field's right edge and writes the
    // position into the field where its text differs.
    void Associate(NumericEdit* field);

    // Names the arrows after the caption of the field they step, so that a
    // screen reader says which field an arrow steps.
    void NameArrows(std::string_view caption);

    // Picks up the number in the field, moves by `steps` within the range
    // and writes the new position into the field.
    void Step(int steps);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    toolkit::UpDown surface_{*this};
    QToolButton* up_;
    QToolButton* down_;
    NumericEdit* field_ = nullptr;
    SpinnerPosition position_;
    bool written_on_screen_ = false;
};

}  // namespace toolkit::native
