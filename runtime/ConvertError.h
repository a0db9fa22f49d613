#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// Raised when a text does not convert; what() is the user-facing message.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace runtime
