#pragma once

#include "toolkit/SpinnerPosition.h"

struct HWND__;

namespace toolkit {

class NumericEdit;

// The system's up-down control attached to a numeric field: aligned to its
// right edge, range 0 to 100, step 1 (also while an arrow is held down, at
// the control's own repeat rate), no
// wrap-around, no thousands separators, the field's Up and Down keys step
// it. It never takes the keyboard focus. The control proposes each step;
// this layer picks up the number typed into the field and writes the field.
class UpDown {
public:
    static constexpr int Min = SpinnerPosition::Min;
    static constexpr int Max = SpinnerPosition::Max;

    // Takes over an up-down control the form has created, at its place in
    // the window (the control chooses its own width otherwise).
    UpDown(HWND__* handle, int left, int top, int width, int height);
    UpDown(const UpDown&) = delete;
    UpDown& operator=(const UpDown&) = delete;

    // Attaches the control to the field, both keeping their stored places,
    // and writes the position into the field where its text differs.
    void Associate(NumericEdit* field);

    // Picks up the number in the field, moves by `steps` within the range
    // and writes the new position into the field.
    void Step(int steps);

    // Writes the position into the field; a write counts as a change even
    // where the text stays. Done once when the window first appears.
    void WritePosition();

    // The text of `field` changed: where it is the attached field and holds
    // a number, the control shows that number as its value (which the
    // system's accessibility reports), leaving the position to the next step.
    void FieldChanged(const NumericEdit* field);

    HWND__* Handle() const { return handle_; }

private:
    HWND__* handle_;
    int left_, top_, width_, height_;
    NumericEdit* field_ = nullptr;
    SpinnerPosition position_;
};

}  // namespace toolkit
