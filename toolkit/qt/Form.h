#pragma once

#include "toolkit/DesignScale.h"
#include "toolkit/Form.h"
#include "toolkit/FormLayout.h"

#include <QWidget>

namespace toolkit::native {

// The main window as a Qt widget, its controls its direct children named
// as in the layout.
class Form : public QWidget {
    Q_OBJECT

public:
    // Creates every control of the table with its stored place and text, the
    // font, the background, the client size, the density scaling and the tab
    // order, handing each control's surface to `surface` as it is made. No
    // handler is bound yet, so no change event runs.
    Form(toolkit::Form& surface, const FormLayout& layout);

    // A stored position or size as laid out on this screen.
    int Scaled(int design_value) const { return scale_.Scaled(design_value); }

    // The control the Tab order starts with, or null.
    QWidget* FirstInTabOrder() const { return first_in_tab_order_; }

    const toolkit::Form& Surface() const { return surface_; }

protected:
    // A change of the application's palette: the background is made again
    // from its new button colour.
    bool event(QEvent* event) override;

private:
    void CreateControls(toolkit::Form& surface, const FormLayout& layout);
    // Makes the control and hands its surface to the form's.
    QWidget* CreateControl(const ControlLayout& control, toolkit::Form& surface);
    // Sets the font and the background, and measures the font's text height
    // for the scale.
    void ApplyDesignFace(const FormLayout& layout);
    // The background in the palette's button colour, as the system's
    // dialogs are.
    void ApplyFaceColor();
    // Sizes the labels to their text, after scaling every stored position
    // and size, the client size included, where the scale changes them.
    void FitToDesign();
    void ScaleGeometry();
    // The controls are found by name through the surface they were handed to.
    void AttachBuddies(const toolkit::Form& surface, const FormLayout& layout);
    void SetTabOrder(const FormLayout& layout);

    const toolkit::Form& surface_;
    DesignScale scale_;
    QWidget* first_in_tab_order_ = nullptr;
};

}  // namespace toolkit::native
