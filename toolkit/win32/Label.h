#pragma once

#include <string>
#include <string_view>

struct HWND__;

namespace toolkit {

class Form;

// The system's static text control, sized to its text, taking no focus.
class Label {
public:
    // Takes over a static control the form has created.
    Label(HWND__* handle, const Form& form);
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    // Sets the text and sizes the control to it.
    void SetText(std::string_view text);

    // Shows `kept` followed by `shortened`, shortening only `shortened` in
    // its middle (with "…") so that the whole line fits `design_width` (a
    // stored width, scaled by the form); a shortened line has the full one
    // as its tooltip.
    void SetTextShortening(std::string_view kept, std::string_view shortened, int design_width);

    HWND__* Handle() const { return handle_; }

private:
    int TextWidth(const std::wstring& text) const;
    void Show(const std::wstring& text);
    void SetTooltip(const std::wstring& text);

    HWND__* handle_;
    const Form& form_;
    HWND__* tooltip_ = nullptr;
};

}  // namespace toolkit
