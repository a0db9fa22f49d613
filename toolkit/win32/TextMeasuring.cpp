/*
 * Measures text through GDI on the screen's device context, borrowed in the constructor and
 * returned in the destructor; the font must outlive the object.
 */
#include "toolkit/win32/TextMeasuring.h"

#include <windows.h>

namespace toolkit::native {

TextMeasuring::TextMeasuring(HFONT font)
    : screen_(GetDC(nullptr)), previous_(SelectObject(screen_, font))
{
}

TextMeasuring::~TextMeasuring()
{
    // The earlier font goes back first, so the caller's font is no longer selected when the
    // context is released.
    SelectObject(screen_, previous_);
    ReleaseDC(nullptr, screen_);
}

int TextMeasuring::LineHeight() const
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen_, &metrics);
    return metrics.tmHeight;
}

SIZE TextMeasuring::Extent(std::wstring_view text) const
{
    SIZE extent{};
    GetTextExtentPoint32W(screen_, text.data(), static_cast<int>(text.size()), &extent);
    return extent;
}

std::size_t TextMeasuring::Fitting(std::wstring_view text, int width) const
{
    int fit = 0;
    SIZE extent{};
    // With characters 20 pixels wide, a width of 50 gives 2.
    GetTextExtentExPointW(screen_, text.data(), static_cast<int>(text.size()), width, &fit, nullptr,
                          &extent);
    return static_cast<std::size_t>(fit);
}

}  // namespace toolkit::native
