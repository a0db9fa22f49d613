#pragma once
#ifdef _WIN32
#include "toolkit/win32/Form.h"
#else
#include "toolkit/qt/Form.h"
#endif
