#pragma once

#include "toolkit/FormLayout.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace toolkit {

class Button;
class Label;
class NumericEdit;
class UpDown;

namespace native {
class Form;
}

// A main window realising a stored layout: its controls in pixels at the
// design density (96 dpi), the design font and the button-face background;
// on a screen of another density the font follows the density, and every
// stored place and size the measured text height. Controls keep their places
// when the window is resized. Creating it binds no handler, so no change
// event runs.
class Form {
public:
    explicit Form(const FormLayout& layout);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The control of that name in the layout, or null.
    NumericEdit* FindNumericEdit(std::string_view name) const;
    UpDown* FindUpDown(std::string_view name) const;
    Button* FindButton(std::string_view name) const;
    Label* FindLabel(std::string_view name) const;

    // The focus to the first control in tab order, its text selected.
    void FocusFirst();

    // The form the user works in: the active window where it is a form,
    // else a form that is shown (minimised included); null where none is.
    static const Form* InUse();

    // The platform's window behind it.
    native::Form* Native() const { return native_.get(); }

private:
    // The platform's form makes the controls and hands each one's surface
    // over, under its name in the layout.
    friend class native::Form;
    template <typename Control>
    void Adopt(std::string_view name, Control& control)
    {
        controls_.push_back({std::string(name), &control});
    }
    template <typename Control>
    Control* Find(std::string_view name) const;

    struct Adopted {
        std::string name;
        std::variant<NumericEdit*, UpDown*, Button*, Label*> control;
    };
    // Declared before the window, which fills it while it is made.
    std::vector<Adopted> controls_;
    std::unique_ptr<native::Form> native_;
};

}  // namespace toolkit
