#pragma once

#include <string>

namespace toolkit::native {

// The display the environment names is one the window can be opened on:
// Qt's platform chosen as Qt chooses it (-platform, else QT_QPA_PLATFORM,
// else Wayland where WAYLAND_DISPLAY is set and X where DISPLAY is), and
// then its X server accepting a connection, or its Wayland socket one. Any
// of them that opens will do; a platform other than these two is Qt's own
// to start. Throws with what was named and why none opens otherwise.
// scripts/check-display.sh applies the same rule before anything is built.
void RequireDisplay(int argc, char** argv);

// What the environment names to open the window on, for a line that says
// it could not be: "the X display :0", "the platform offscreen".
std::string NamedDisplay(int argc, char** argv);

}  // namespace toolkit::native
