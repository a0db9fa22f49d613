#pragma once
#ifdef _WIN32
#include "toolkit/win32/Button.h"
#else
#include "toolkit/qt/Button.h"
#endif
