/*
 * Splits the packed COLORREF from GetSysColor into an Rgb's red, green and blue.
 */
#include "toolkit/win32/SystemColor.h"

#include <windows.h>

namespace toolkit::native {

Rgb SystemColor(int index)
{
    const COLORREF color = GetSysColor(index);
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

}  // namespace toolkit::native
