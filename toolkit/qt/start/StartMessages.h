#pragma once

#include <string>

namespace toolkit::native {

// Qt's messages while the application object is made are held back: where
// no platform of Qt's can be started there, Qt ends the process with advice
// to reinstall and a list of plugins. `failure_line` is written in their
// place instead, and the process exits with code 1.
void HoldStartMessages(std::string failure_line);

// Ends the start as a platform that cannot start ends it: `failure_line` in
// place of the held messages, and exit code 1.
[[noreturn]] void FailStart();

// Passes the held messages on as they came, once the application object
// stands, and lets later ones through.
void PassOnStartMessages();

}  // namespace toolkit::native
