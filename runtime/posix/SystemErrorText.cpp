#include "runtime/SystemErrorText.h"

#include <cstring>

namespace runtime {
namespace {

// strerror_r comes in two forms; the overloads take whichever the C library
// declares.
[[maybe_unused]] const char* Chosen(int result, const char* buffer)
{
    return result == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* Chosen(const char* result, const char*)
{
    return result;
}

}  // namespace

std::string SystemErrorText(int system_error)
{
    char buffer[256] = {};
    const char* text = Chosen(::strerror_r(system_error, buffer, sizeof buffer), buffer);
    if (text == nullptr || *text == '\0') return "unknown error " + std::to_string(system_error);
    return text;
}

}  // namespace runtime
