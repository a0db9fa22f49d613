#pragma once

#include <string>

namespace toolkit::native {

// The display the environment names is one the window can be opened on:
// where no platform is named (-platform, QT_QPA_PLATFORM), Qt's default
// opens Wayland where WAYLAND_DISPLAY is set and X where DISPLAY is, and one
// of them must take a connection: its X server, or its Wayland socket.
// Throws with what was named and why none opens otherwise. A platform named
// is left to Qt, whose failure to start it StartMessages reports.
// scripts/check-display.sh applies the same rule before anything is built.
void RequireDisplay(int argc, char** argv);

// What the command line or the environment names to open the window on, for
// a line that says it could not be: "the X display :0", "the platform xcb".
std::string NamedDisplay(int argc, char** argv);

}  // namespace toolkit::native
