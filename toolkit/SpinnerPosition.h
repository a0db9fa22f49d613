#pragma once

#include <string_view>

namespace toolkit {

// A spinner's position, the same on every platform: range 0 to 100, step 1,
// no wrap-around. A step first picks up the number typed into the field
// (clamped to the range), so the arrows go on from what the field shows.
class SpinnerPosition {
public:
    static constexpr int Min = 0;
    static constexpr int Max = 100;

    int value() const { return value_; }

    // Picks up `field_text` where it is a number, then moves by `steps`;
    // answers whether the position moved.
    bool Step(std::string_view field_text, int steps);

private:
    int value_ = Min;
};

}  // namespace toolkit
