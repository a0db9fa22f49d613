#pragma once

#include "runtime/InOutError.h"

#include <cstddef>
#include <cstdint>

namespace runtime {

// An open file as the system knows it: a descriptor on POSIX, a HANDLE on
// Windows. Both fit, and neither system hands out -1 for an open file.
using FileHandle = std::intptr_t;
inline constexpr FileHandle NoFile = -1;

// The outcome of one system call: a value, or the system's own error code
// (errno on POSIX, GetLastError() on Windows).
struct SystemResult {
    std::int64_t value = 0;
    int error = 0;  // 0 on success

    bool failed() const { return error != 0; }
};

// The few system calls the checked byte file makes. The system's own
// implementation is the default; tests put a faulty one in its place.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Opens for reading and writing, sharing both with other programs,
    // creating the file or cutting it to nothing; the value is the handle.
    // The path is UTF-8.
    virtual SystemResult Create(const char* path) = 0;
    // The value is the new position.
    virtual SystemResult Seek(FileHandle file, std::int64_t offset) = 0;
    // The value is the number of bytes written.
    virtual SystemResult Write(FileHandle file, const void* data, std::size_t size) = 0;
    // The handle is released whatever the outcome.
    virtual SystemResult Close(FileHandle file) = 0;
};

// The operating system's file calls.
FileSystem& SystemFileSystem();

// The checked file's failure for an error code of this system's file calls.
InOutError FileCallError(int code, FileOperation operation);

// The checked file's failure for an operation on a file that is not open.
InOutError NotOpenError(FileOperation operation);

}  // namespace runtime
