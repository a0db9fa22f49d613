#pragma once

#include "toolkit/Rgb.h"

namespace toolkit::native {

// One of the system's colours (COLOR_WINDOW, COLOR_BTNFACE, ...).
Rgb SystemColor(int index);

}  // namespace toolkit::native
