#include "toolkit/RunHandler.h"

namespace toolkit {

void ShowFailureAgain(void (*show_failure)(std::string_view text)) noexcept
{
    try {
        show_failure(UnknownFailureText);
    } catch (...) {
    }
}

}  // namespace toolkit
