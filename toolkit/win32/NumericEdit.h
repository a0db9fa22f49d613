#pragma once

#include "toolkit/NumericEdit.h"
#include "toolkit/Rgb.h"
#include "toolkit/SpinnerPosition.h"
#include "toolkit/win32/Control.h"
#include "toolkit/win32/Subclass.h"

#include <string>

struct HBRUSH__;

namespace toolkit::native {

class UpDown;

// The field on the system's edit control with the digits-only style (typing
// takes digits only, pasting takes any text: the clipboard's first line,
// read and let go before the change is notified) and no length limit. The
// control notifies on every set of its text; this layer keeps the rule of
// one change event for every change. It paints its own background colour;
// a field in the window colour follows that colour when the system's
// colours change.
class NumericEdit : public Control, public SpinnerField {
public:
    explicit NumericEdit(HWND__* handle);
    ~NumericEdit() override;

    toolkit::NumericEdit& Surface() { return surface_; }

    // Raises the change event, as a write by the field's spinner does.
    void Change() override;
    std::string SpinnerText() const override { return surface_.Text(); }
    void SetSpinnerText(const std::string& text) override { surface_.SetText(text); }

    // The spinner whose control shows the field's number; null for none.
    void SetSpinner(UpDown* spinner);

    // EN_CHANGE: the text was set or edited. WM_CTLCOLOREDIT: the colours
    // its text and background are painted in.
    std::optional<std::intptr_t> Notified(unsigned message, std::uintptr_t wparam,
                                          std::intptr_t lparam) override;

    // The window colour read again; a field in the old one is repainted in
    // the new, any other (red) stays. No change event: the text is the same.
    void SystemColorsChanged() override;

private:
    friend class toolkit::NumericEdit;
    friend struct NumericEditSubclass;

    void TextChanged();
    // Paints the background in `color` from now on.
    void Paint(Rgb color);
    // Replaces the selection with the clipboard's text, the clipboard closed
    // before the control notifies the change.
    void Paste();

    toolkit::NumericEdit surface_{*this};
    std::string last_text_;
    Rgb window_color_;
    Rgb color_;
    HBRUSH__* background_;
    bool clicking_ = false;
    UpDown* spinner_ = nullptr;
    Subclass subclass_;  // last: it goes first
};

}  // namespace toolkit::native
