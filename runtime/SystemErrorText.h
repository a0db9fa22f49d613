#pragma once

#include <string>

namespace runtime {

// The system's own explanation of its error number (errno, or GetLastError()
// on Windows), in the system's words, for texts that show the bare number.
std::string SystemErrorText(int system_error);

}  // namespace runtime
