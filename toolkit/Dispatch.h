#pragma once

#include "toolkit/RunHandler.h"

#include <string_view>

namespace toolkit {

// The error display every handler's failure goes to: a modal box with the
// error icon, one OK button and the application's title, owned by the form
// the user works in (Form::InUse): the handlers' controls do not know their
// form, and the program has one.
void ShowFailureText(std::string_view text);

// Runs an event handler; a failure that leaves it goes to the error display
// and the program carries on, whatever was thrown. Every handler and every
// window procedure of ours runs through it, so that no exception crosses the
// system's code.
template <typename Handler>
void Dispatch(Handler&& handler)
{
    RunHandler(handler, &ShowFailureText);
}

}  // namespace toolkit
