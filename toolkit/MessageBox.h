#pragma once
#ifdef _WIN32
#include "toolkit/win32/MessageBox.h"
#else
#include "toolkit/qt/MessageBox.h"
#endif
