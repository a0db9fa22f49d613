#pragma once

#include <functional>
#include <string_view>

namespace toolkit {

// Runs an event handler so that no failure leaves it, the same on every
// platform: a std::exception's message (as ErrorText makes it) or, for
// anything else, the generic failure text goes to `show_failure`. Should
// showing fail in turn, the generic text is tried once more, then nothing:
// the message loop must go on.
void RunHandler(const std::function<void()>& handler, void (*show_failure)(std::string_view text));

}  // namespace toolkit
