#pragma once

#include <cstddef>
#include <cstdint>

namespace runtime {

// The outcome of one system call: a value, or the system's error number.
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

    // Opens for reading and writing, creating the file or cutting it to
    // nothing; the value is the descriptor.
    virtual SystemResult CreateFile(const char* path) = 0;
    // The value is the new position.
    virtual SystemResult Seek(int descriptor, std::int64_t offset) = 0;
    // The value is the number of bytes written.
    virtual SystemResult Write(int descriptor, const void* data, std::size_t size) = 0;
    // The descriptor is released whatever the outcome.
    virtual SystemResult Close(int descriptor) = 0;
};

// The operating system's file calls.
FileSystem& SystemFileSystem();

}  // namespace runtime
