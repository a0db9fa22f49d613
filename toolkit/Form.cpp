/*
 * Looks controls up by layout name, in the order they were adopted, behind one finder per type.
 */
#include "toolkit/Form.h"

namespace toolkit {

template <typename Control>
Control* Form::Find(std::string_view name) const
{
    // A control of another type under the same name is passed over, and the search goes on.
    for (const Adopted& adopted : controls_)
        if (adopted.name == name)
            if (Control* const* control = std::get_if<Control*>(&adopted.control)) return *control;
    return nullptr;
}

NumericEdit* Form::FindNumericEdit(std::string_view name) const
{
    return Find<NumericEdit>(name);
}
UpDown* Form::FindUpDown(std::string_view name) const
{
    return Find<UpDown>(name);
}
Button* Form::FindButton(std::string_view name) const
{
    return Find<Button>(name);
}
Label* Form::FindLabel(std::string_view name) const
{
    return Find<Label>(name);
}

}  // namespace toolkit
