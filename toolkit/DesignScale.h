#pragma once

namespace toolkit {

// How a stored layout is laid out on a screen, the same on every platform:
// at the design density (96 dpi) as it is stored, whatever the font
// measures; at another, the font's pixel height follows the density, and
// every stored place and size the scaled font's measured text height
// against the design's 13 pixels.
class DesignScale {
public:
    static constexpr int DesignDpi = 96;
    static constexpr int DesignTextHeight = 13;

    explicit DesignScale(int dpi) : dpi_(dpi) {}

    // The font's pixel height on this screen.
    int FontPixelHeight(int design_pixel_height) const;

    // Takes the text height of the font FontPixelHeight gave, measured only
    // away from the design density, where it decides the layout.
    template <typename Measure>
    void MeasureTextHeight(Measure&& measure)
    {
        if (dpi_ != DesignDpi) text_height_ = measure();
    }

    // A stored position or size as laid out on this screen.
    int Scaled(int design_value) const;

    // Whether any stored place or size changes.
    bool ScalesLayout() const { return text_height_ != DesignTextHeight; }

private:
    int dpi_;
    int text_height_ = DesignTextHeight;
};

}  // namespace toolkit
