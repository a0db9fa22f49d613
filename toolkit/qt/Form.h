#pragma once

#include "toolkit/FormLayout.h"

#include <QWidget>

#include <string_view>

namespace toolkit {

class Button;
class Label;
class NumericEdit;
class UpDown;

// A main window realising a stored layout: its controls in pixels at the
// design density, the design font and the button-face background. Controls
// keep their places when the window is resized.
class Form : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignDpi = 96;
    static constexpr int DesignTextHeight = 13;

    // Creates every control of the table with its stored place and text, the
    // font, the background, the client size, the density scaling and the tab
    // order. No handler is bound yet, so no change event runs.
    explicit Form(const FormLayout& layout);

    // The control of that name in the table, or null.
    NumericEdit* FindNumericEdit(std::string_view name) const;
    UpDown* FindUpDown(std::string_view name) const;
    Button* FindButton(std::string_view name) const;
    Label* FindLabel(std::string_view name) const;

    // A stored position or size as laid out on this screen.
    int Scaled(int design_value) const;

    // The focus to the first control in tab order, its text selected.
    void FocusFirst();

private:
    void CreateControls(const FormLayout& layout);
    // Sets the font (pixel height at the design density) and the background,
    // sizes the labels to their text, and on another density, where the
    // scaled font's text height differs from the design's, scales every
    // stored position and size, the client size included, by measured /
    // design text height.
    void ApplyDesign(const FormLayout& layout);
    void ScaleGeometry();
    void AttachBuddies(const FormLayout& layout);
    void SetTabOrder(const FormLayout& layout);
    template <typename Control>
    Control* Find(std::string_view name) const;

    int measured_text_height_ = DesignTextHeight;
    QWidget* first_in_tab_order_ = nullptr;
};

}  // namespace toolkit
