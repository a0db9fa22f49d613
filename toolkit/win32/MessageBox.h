#pragma once

#include "toolkit/MessageBox.h"

struct HWND__;

namespace toolkit {

// The window that owns every box and is disabled while one is up, whatever
// window is active: the main window registers itself, and nullptr when it
// goes.
void SetBoxOwner(HWND__* owner);

}  // namespace toolkit
