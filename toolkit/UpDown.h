#pragma once
#ifdef _WIN32
#include "toolkit/win32/UpDown.h"
#else
#include "toolkit/qt/UpDown.h"
#endif
