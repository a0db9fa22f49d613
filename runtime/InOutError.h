#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// The file operation that failed; it decides what a missing entry means.
enum class FileOperation { Create, Seek, Write, Close };

// Raised when a checked file operation fails. code() is the failure's code
// (2, 3, 4, 5 or 101 for the kinds with a text of their own, otherwise the
// system's error number) and what() the user-facing text.
class InOutError : public std::runtime_error {
public:
    InOutError(int code, const std::string& message)
        : std::runtime_error(message), code_(code) {}

    int code() const noexcept { return code_; }

    static constexpr int FileNotFound = 2;
    static constexpr int PathNotFound = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int DiskFull = 101;

    // The error for a system error number, mapped by its kind.
    static InOutError FromErrno(int error_number, FileOperation operation);

    // The error for a write that succeeded but wrote fewer bytes than asked.
    static InOutError ShortWrite();

private:
    int code_;
};

}  // namespace runtime
