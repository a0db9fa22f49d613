#pragma once

#include <cstddef>
#include <string_view>

struct HDC__;
struct HFONT__;
struct tagSIZE;

namespace toolkit::native {

// The screen's device context with a font selected, for measuring text in
// that font before any control shows it; given back as it goes.
class TextMeasuring {
public:
    explicit TextMeasuring(HFONT__* font);
    ~TextMeasuring();
    TextMeasuring(const TextMeasuring&) = delete;
    TextMeasuring& operator=(const TextMeasuring&) = delete;

    int LineHeight() const;
    // The text's extent on one line.
    tagSIZE Extent(std::wstring_view text) const;
    // How many of the text's first units fit in `width` pixels.
    std::size_t Fitting(std::wstring_view text, int width) const;

private:
    HDC__* screen_;
    void* previous_;  // the font it had
};

}  // namespace toolkit::native
