#pragma once

#include "toolkit/SpinnerPosition.h"
#include "toolkit/UpDown.h"
#include "toolkit/win32/Control.h"

#include <string_view>

namespace toolkit::native {

class NumericEdit;

// The spinner on the system's up-down control, aligned to its field's right
// edge, stepping at the control's own repeat rate while an arrow is held,
// with no thousands separators. The control proposes each step; this layer
// picks up the number typed into the field and writes the field.
class UpDown : public Control {
public:
    // Takes over an up-down control the form has created, at its place in
    // the window (the control chooses its own width otherwise).
    UpDown(HWND__* handle, int left, int top, int width, int height);

    toolkit::UpDown& Surface() { return surface_; }

    // Attaches the control to the field, both keeping their stored places,
    // and writes the position into the field where its text differs.
    void Associate(NumericEdit* field);

    // Names the control after the caption of the field it steps: its arrows
    // are the system's parts of it, named by the system.
    void Name(std::string_view caption);

    // Picks up the number in the field, moves by `steps` within the range
    // and writes the new position into the field.
    void Step(int steps);

    // Shows the position and writes it into the field, once when the window
    // first appears.
    void WritePosition();

    // The attached field's text changed: where it holds a number, the
    // control shows that number as its value (which the system's
    // accessibility reports), leaving the position to the next step.
    void FieldChanged();

    // UDN_DELTAPOS: a step proposed by the control, which is refused and
    // made ours.
    std::optional<std::intptr_t> Notified(unsigned message, std::uintptr_t wparam,
                                          std::intptr_t lparam) override;
    void FormShowing() override { WritePosition(); }

private:
    // The control's own value, which the system's accessibility reports.
    void ShowPosition();

    toolkit::UpDown surface_{*this};
    int left_, top_, width_, height_;
    NumericEdit* field_ = nullptr;
    SpinnerPosition position_;
};

}  // namespace toolkit::native
