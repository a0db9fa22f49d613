#pragma once
#ifdef _WIN32
#include "toolkit/win32/Label.h"
#else
#include "toolkit/qt/Label.h"
#endif
