#pragma once

#include "toolkit/TextRules.h"

#include <exception>
#include <string_view>

namespace toolkit {

// Shows the generic failure text once more after showing failed; should
// that fail too, nothing: the message loop must go on.
void ShowFailureAgain(void (*show_failure)(std::string_view text)) noexcept;

// Runs an event handler so that no failure leaves it, the same on every
// platform: a std::exception's message (as ErrorText makes it) or, for
// anything else, the generic failure text goes to `show_failure`. The
// handler is taken by reference, so that nothing is built (or can fail)
// before the guard stands.
template <typename Handler>
void RunHandler(Handler&& handler, void (*show_failure)(std::string_view text)) noexcept
{
    try {
        try {
            handler();
        } catch (const std::exception& failure) {
            show_failure(ErrorText(failure.what()));
        } catch (...) {
            show_failure(UnknownFailureText);
        }
    } catch (...) {
        ShowFailureAgain(show_failure);
    }
}

}  // namespace toolkit
