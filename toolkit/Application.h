#pragma once
#ifdef _WIN32
#include "toolkit/win32/Application.h"
#else
#include "toolkit/qt/Application.h"
#endif
