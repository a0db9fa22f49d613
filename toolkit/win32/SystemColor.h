#pragma once

#include "toolkit/Rgb.h"

namespace toolkit::win32 {

// One of the system's colours (COLOR_WINDOW, COLOR_BTNFACE, ...).
Rgb SystemColor(int index);

}  // namespace toolkit::win32
