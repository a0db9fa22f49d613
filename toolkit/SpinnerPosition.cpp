#include "toolkit/SpinnerPosition.h"

#include "runtime/StrToInt.h"

#include <algorithm>

namespace toolkit {

bool SpinnerPosition::Step(std::string_view field_text, int steps)
{
    if (const auto typed = runtime::TryStrToInt(field_text)) value_ = std::clamp(*typed, Min, Max);
    const int target = std::clamp(value_ + steps, Min, Max);
    if (target == value_) return false;
    value_ = target;
    return true;
}

}  // namespace toolkit
