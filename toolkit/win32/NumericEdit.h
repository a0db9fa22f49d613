#pragma once

#include "toolkit/Rgb.h"

#include <functional>
#include <string>
#include <string_view>

struct HWND__;
struct HBRUSH__;

namespace toolkit {

// The system's edit control with the digits-only style (typing takes digits
// only, pasting takes any text: the clipboard's first line, read and let go
// before the change is notified) and no length limit. The control notifies on
// every set of its text; this layer keeps the rule: one change event for
// every change of the text, whoever makes it, and none for setting the text
// it already holds. It selects its whole text whenever it gains the focus
// other than by a left click.
class NumericEdit {
public:
    // Takes over an edit control the form has created.
    explicit NumericEdit(HWND__* handle);
    ~NumericEdit();
    NumericEdit(const NumericEdit&) = delete;
    NumericEdit& operator=(const NumericEdit&) = delete;

    // The change event; runs through the application's dispatch.
    std::function<void()> OnChange;

    std::string Text() const;
    void SetText(std::string_view text);
    // SetText, then the whole text selected where the field has the focus.
    void SetTextSelected(std::string_view text);

    Rgb Color() const { return color_; }
    void SetColor(Rgb color);
    // The background colour the field was created with.
    Rgb WindowColor() const { return window_color_; }

    HWND__* Handle() const { return handle_; }
    // The control reports that its text was set or edited.
    void TextChanged();
    // Raises the change event, as a write by the field's spinner does.
    void Change();
    // The brush its background is painted with.
    HBRUSH__* Background() const { return background_; }

private:
    // Replaces the selection with the clipboard's text, the clipboard closed
    // before the control notifies the change.
    void Paste();

    HWND__* handle_;
    std::string last_text_;
    Rgb window_color_;
    Rgb color_;
    HBRUSH__* background_;
    bool clicking_ = false;

    friend struct NumericEditSubclass;
};

}  // namespace toolkit
