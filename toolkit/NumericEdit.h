#pragma once
#ifdef _WIN32
#include "toolkit/win32/NumericEdit.h"
#else
#include "toolkit/qt/NumericEdit.h"
#endif
