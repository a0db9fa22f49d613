#pragma once

namespace toolkit::native {

// Makes sure the open-files limit leaves the window what it needs for its
// whole run: what starting it takes, the reserve for the boxes and one for a
// save. A soft limit below that is raised as far as that, and no further:
// every other limit set on purpose still binds. Throws with the reason where
// the hard limit is below it too.
void RequireDescriptorsToStart();

}  // namespace toolkit::native
