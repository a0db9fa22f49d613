#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// What a spinner needs of the field it is attached to, on every platform.
class SpinnerField {
public:
    virtual std::string SpinnerText() const = 0;
    virtual void SetSpinnerText(const std::string& text) = 0;
    // The field's change event, for a write that leaves its text as it was.
    virtual void Change() = 0;

protected:
    ~SpinnerField() = default;
};

// A spinner's position, the same on every platform: range 0 to 100, step 1,
// no wrap-around. A step first picks up the number typed into the field
// (clamped to the range), so the arrows go on from what the field shows.
class SpinnerPosition {
public:
    static constexpr int Min = 0;
    static constexpr int Max = 100;

    int value() const { return value_; }

    // The number in `field_text` within the range, where it holds one: what
    // a step starts from.
    static std::optional<int> PickUp(std::string_view field_text);

    // Picks up `field_text` where it is a number, then moves by `steps`;
    // answers whether the position moved.
    bool Step(std::string_view field_text, int steps);

    // A step from what `field` shows (none: from the position alone) that
    // writes the position into the field where it moved; answers whether it
    // moved.
    bool Step(SpinnerField* field, int steps);

    // Writes the position into the field; a write counts as a change even
    // where the text stays.
    void WriteInto(SpinnerField& field) const;

private:
    int value_ = Min;
};

}  // namespace toolkit
