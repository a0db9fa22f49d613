#pragma once

#include "toolkit/SpinnerPosition.h"

#include <QWidget>

class QToolButton;

namespace toolkit {

class NumericEdit;

// An up-down arrow pair attached to a numeric field: range 0 to 100, step 1
// (also while an arrow is held down), no wrap-around, and the field's Up and
// Down keys step it. It never takes the keyboard focus. Screen readers name
// its arrows "Больше" (up) and "Меньше" (down).
class UpDown : public QWidget {
    Q_OBJECT

public:
    static constexpr int Min = SpinnerPosition::Min;
    static constexpr int Max = SpinnerPosition::Max;

    explicit UpDown(QWidget* parent = nullptr);

    // Places the arrows against the field's right edge and writes the
    // position into the field where its text differs.
    void Associate(NumericEdit* field);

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
    void WritePosition();

    QToolButton* up_;
    QToolButton* down_;
    NumericEdit* field_ = nullptr;
    SpinnerPosition position_;
    bool written_on_screen_ = false;
};

}  // namespace toolkit
