#pragma once

#include "toolkit/Peer.h"

#include <functional>

namespace toolkit {

namespace native {
class Button;
}

// A push button. While focused it is activated by Space and by Enter alike,
// once for each press however long the key is held.
class Button : public Peer<native::Button> {
public:
    using Peer::Peer;

    // The click event; runs through the application's dispatch.
    std::function<void()> OnClick;
};

}  // namespace toolkit
