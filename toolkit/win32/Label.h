#pragma once

#include "toolkit/Label.h"
#include "toolkit/win32/Control.h"

#include <string>

struct HFONT__;
struct tagSIZE;

namespace toolkit::native {

// The label on the system's static text control, sized to its text; a
// shortened line follows the form's width and has a tooltip.
class Label : public Control {
public:
    // Takes over a static control the form has created.
    explicit Label(HWND__* handle);

    // The size of a label showing `text` in `font`, which the form makes
    // it at.
    static tagSIZE SizeFor(HFONT__* font, const std::wstring& text);

    toolkit::Label& Surface() { return surface_; }

    // Shows the line shortened to the form's width (see
    // toolkit::Label::SetTextShortening).
    void Shorten(std::wstring kept, std::wstring shortened);

    // Fits a shortened line to the form's width again (the form's resizing).
    void FitToForm();
    void FormResized() override { FitToForm(); }

private:
    int TextWidth(const std::wstring& text) const;
    void Show(const std::wstring& text);
    void SetTooltip(const std::wstring& text);
    int AvailableWidth() const;

    toolkit::Label surface_{*this};
    std::wstring kept_;
    std::wstring shortened_;
    bool shortening_ = false;
    std::wstring shown_;  // the control's text
    bool sized_ = false;
    HWND__* tooltip_ = nullptr;
};

}  // namespace toolkit::native
