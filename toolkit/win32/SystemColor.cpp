#include "toolkit/win32/SystemColor.h"

#include <windows.h>

namespace toolkit::win32 {

Rgb SystemColor(int index)
{
    const COLORREF color = GetSysColor(index);
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

}  // namespace toolkit::win32
