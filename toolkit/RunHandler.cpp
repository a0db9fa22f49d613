#include "toolkit/RunHandler.h"

#include "toolkit/TextRules.h"

#include <exception>

namespace toolkit {

void RunHandler(const std::function<void()>& handler, void (*show_failure)(std::string_view text))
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
        try {
            show_failure(UnknownFailureText);
        } catch (...) {
        }
    }
}

}  // namespace toolkit
