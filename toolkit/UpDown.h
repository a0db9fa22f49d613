#pragma once

#include "toolkit/Peer.h"

namespace toolkit {

namespace native {
class UpDown;
}

// An up-down arrow pair attached to a numeric field: range 0 to 100, step 1
// (also while an arrow is held down), no wrap-around, and the field's Up and
// Down keys step it. A step first picks up the number typed into the field.
// It never takes the keyboard focus. The form attaches it; nothing more is
// asked of it.
class UpDown : public Peer<native::UpDown> {
public:
    using Peer::Peer;
};

}  // namespace toolkit
