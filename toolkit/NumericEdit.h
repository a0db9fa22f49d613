#pragma once

#include "toolkit/Peer.h"
#include "toolkit/Rgb.h"

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

namespace native {
class NumericEdit;
}

// A single-line text field that takes only digits from the keyboard (pasting
// and dropping take any text), with no length limit. It raises its change
// event once for every change of its text, whoever makes it, and none for
// setting the text it already holds. It selects its whole text whenever it
// gains the focus other than by a left click.
class NumericEdit : public Peer<native::NumericEdit> {
public:
    using Peer::Peer;

    // The change event; runs through the application's dispatch.
    std::function<void()> OnChange;

    std::string Text() const;
    void SetText(std::string_view text);
    // SetText, then the whole text selected while the field has the focus,
    // so that the next digit typed replaces it.
    void SetTextSelected(std::string_view text);

    // The background colour.
    Rgb Color() const;
    void SetColor(Rgb color);
    // The system's window colour: the background the field is created with,
    // and which a field in it follows when the system's colours change (with
    // no change event). Another colour, such as red, stays as it was set.
    Rgb WindowColor() const;

    // What a screen reader says of the field after its name and text (its
    // accessible description); empty: nothing. Where the platform can, a new
    // description is also said as it comes while the field has the focus.
    void SetDescription(std::string_view description);
};

}  // namespace toolkit
