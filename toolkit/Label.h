#pragma once

#include "toolkit/Peer.h"

#include <string_view>

namespace toolkit {

namespace native {
class Label;
}

// A text on the form, sized to its text, taking no focus.
class Label : public Peer<native::Label> {
public:
    using Peer::Peer;

    // Shows `kept` followed by `shortened`, shortening only `shortened` in
    // its middle (with "…") so that the whole line fits the form's client
    // width less the label's left margin on both sides, fitted again
    // whenever the form is resized. A shortened line has the full one as its
    // tooltip.
    void SetTextShortening(std::string_view kept, std::string_view shortened);
};

}  // namespace toolkit
