#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// The file operation that failed; it decides what a missing entry means.
// Read is the opening or reading of a file that must exist.
enum class FileOperation { Create, Read, Seek, Write, Close };

// Raised when a checked file operation fails. kind() is the failure's
// meaning, each with its own user-facing text in what(); system_error() is
// the system's own number for it (errno, or GetLastError() on Windows; 0 for
// a short write), shown in the text of the failures without a text of their
// own ("I/O error N").
class InOutError : public std::runtime_error {
public:
    enum class Kind { FileNotFound, PathNotFound, TooManyOpenFiles, AccessDenied, DiskFull, Other };

    InOutError(Kind kind, int system_error);

    Kind kind() const noexcept { return kind_; }
    int system_error() const noexcept { return system_error_; }

    // The error for a POSIX error number, mapped by its meaning.
    static InOutError FromErrno(int error_number, FileOperation operation);

    // The error for a Windows system error code (GetLastError()), whose
    // codes 2 to 5 are the table's own.
    static InOutError FromWindowsError(unsigned long code);

    // The error for a write that succeeded but wrote fewer bytes than asked.
    static InOutError ShortWrite();

private:
    Kind kind_;
    int system_error_;
};

}  // namespace runtime
