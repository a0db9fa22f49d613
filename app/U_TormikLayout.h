#pragma once

#include "toolkit/FormLayout.h"

// The main window's one stored layout, realised by every platform.
extern const toolkit::FormLayout TormikLayout;
