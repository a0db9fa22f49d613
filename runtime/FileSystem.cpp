/*
 * Makes the file calls through POSIX open, lseek, write and close, and reports each as a value or
 * an errno code. One shared object serves all callers.
 */
#include "runtime/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace runtime {
namespace {

SystemResult Outcome(std::int64_t value)
{
    // errno is read only after a failure, since a successful call may leave an old code in it.
    if (value < 0) return {value, errno};
    return {value, 0};
}

class PosixFileSystem final : public FileSystem {
public:
    SystemResult CreateFile(const char* path) override
    {
        int descriptor;
        // A signal can interrupt open before it has a descriptor; nothing was opened then, so
        // trying again is harmless.
        do {
            descriptor = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        } while (descriptor < 0 && errno == EINTR);
        return Outcome(descriptor);
    }

    SystemResult Seek(int descriptor, std::int64_t offset) override
    {
        return Outcome(::lseek(descriptor, static_cast<off_t>(offset), SEEK_SET));
    }

    SystemResult Write(int descriptor, const void* data, std::size_t size) override
    {
        ssize_t written;
        do {
            written = ::write(descriptor, data, size);
        } while (written < 0 && errno == EINTR);
        // A partial write is not continued here; the caller sees the smaller count.
        return Outcome(written);
    }

    SystemResult Close(int descriptor) override
    {
        // Not retried on EINTR: the descriptor is gone either way.
        return Outcome(::close(descriptor));
    }
};

}  // namespace

FileSystem& SystemFileSystem()
{
    static PosixFileSystem file_system;
    return file_system;
}

}  // namespace runtime
