#pragma once

#include <string>
#include <string_view>

struct HWND__;

namespace toolkit {

// The system's static text control, sized to its text, taking no focus.
class Label {
public:
    // Takes over a static control the form has created.
    explicit Label(HWND__* handle);
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    // Sets the text and sizes the control to it.
    void SetText(std::string_view text);

    // Shows `kept` followed by `shortened`, shortening only `shortened` in
    // its middle (with "…") so that the whole line fits the width the form
    // gives it: the form's client width less the label's left margin on
    // both sides, fitted again whenever the form is resized. A shortened
    // line has the full one as its tooltip.
    void SetTextShortening(std::string_view kept, std::string_view shortened);

    // Fits a shortened line to the form's width again (the form's resizing).
    void FitToForm();

    HWND__* Handle() const { return handle_; }

private:
    int TextWidth(const std::wstring& text) const;
    void Show(const std::wstring& text);
    void SetTooltip(const std::wstring& text);

    int AvailableWidth() const;

    HWND__* handle_;
    std::wstring kept_;
    std::wstring shortened_;
    bool shortening_ = false;
    HWND__* tooltip_ = nullptr;
};

}  // namespace toolkit
