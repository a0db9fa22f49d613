/*
 * Finds the names in the stored layout itself, keeping no state.
 */
#include "toolkit/AccessibleNames.h"

namespace toolkit {

std::string_view CaptionOf(const FormLayout& layout, std::string_view field)
{
    // The first matching label wins; an empty field is refused, or it would match labels without a
    // buddy.
    for (const ControlLayout& control : layout.controls)
        if (control.kind == ControlKind::Label && !field.empty() && control.buddy == field)
            return control.text;
    return {};
}

std::string ArrowName(std::string_view caption, Arrow arrow)
{
    if (caption.empty()) return arrow == Arrow::Up ? "Больше" : "Меньше";
    return std::string(caption) + (arrow == Arrow::Up ? ": больше" : ": меньше");
}

}  // namespace toolkit
