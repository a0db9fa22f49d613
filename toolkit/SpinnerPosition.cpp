/*
 * Keeps a clamped position that each step first synchronises with the field's text, then moves,
 * and writes back only after a real move.
 */
#include "toolkit/SpinnerPosition.h"

#include "runtime/StrToInt.h"

#include <algorithm>

namespace toolkit {

std::optional<int> SpinnerPosition::PickUp(std::string_view field_text)
{
    const auto typed = runtime::TryStrToInt(field_text);
    if (!typed) return std::nullopt;
    return std::clamp(*typed, Min, Max);
}

bool SpinnerPosition::Step(std::string_view field_text, int steps)
{
    // Text that is no number leaves the old position as the start. From a typed 98, five steps end
    // at 100.
    if (const auto picked = PickUp(field_text)) value_ = *picked;
    const int target = std::clamp(value_ + steps, Min, Max);
    if (target == value_) return false;
    value_ = target;
    return true;
}

bool SpinnerPosition::Step(SpinnerField* field, int steps)
{
    if (!Step(field ? field->SpinnerText() : std::string(), steps)) return false;
    if (field) WriteInto(*field);
    return true;
}

void SpinnerPosition::WriteInto(SpinnerField& field) const
{
    const std::string text = std::to_string(value_);
    // Setting equal text may raise no change event, so it is raised directly.
    if (field.SpinnerText() != text)
        field.SetSpinnerText(text);
    else
        field.Change();
}

}  // namespace toolkit
