#pragma once

#include <cstdint>

namespace toolkit {

// A colour as the window system paints it.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

}  // namespace toolkit
