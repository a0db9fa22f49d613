#include "toolkit/RunHandler.h"

#include "toolkit/TextRules.h"

#include <exception>

namespace toolkit {
namespace {

// What the error display shows for a failure that carries no message.
constexpr std::string_view kUnknownFailureText = "The action failed for an unknown reason.";

// Shows the generic failure text once more after showing failed; should
// that fail too, nothing: the message loop must go on.
void ShowFailureAgain(void (*show_failure)(std::string_view text)) noexcept
{
    try {
        show_failure(kUnknownFailureText);
    } catch (...) {
    }
}

}  // namespace

void RunGuarded(void (*call)(void* handler), void* handler,
                void (*show_failure)(std::string_view text)) noexcept
{
    try {
        try {
            call(handler);
        } catch (const std::exception& failure) {
            show_failure(ErrorText(failure.what()));
        } catch (...) {
            show_failure(kUnknownFailureText);
        }
    } catch (...) {
        ShowFailureAgain(show_failure);
    }
}

}  // namespace toolkit
