#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

namespace toolkit {

// The guard itself, written once: `call(handler)` runs the handler.
void RunGuarded(void (*call)(void* handler), void* handler,
                void (*show_failure)(std::string_view text)) noexcept;

// Runs an event handler so that no failure leaves it, the same on every
// platform: a std::exception's message (as ErrorText makes it) or, for
// anything else, the generic failure text goes to `show_failure`. The
// handler is taken by reference, so that nothing is built (or can fail)
// before the guard stands.
template <typename Handler>
void RunHandler(Handler&& handler, void (*show_failure)(std::string_view text)) noexcept
{
    using Callable = std::remove_reference_t<Handler>;
    RunGuarded([](void* held) { (*static_cast<Callable*>(held))(); },
               const_cast<void*>(static_cast<const void*>(std::addressof(handler))), show_failure);
}

}  // namespace toolkit
