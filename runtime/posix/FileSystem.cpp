/*
 * Implements the file interface with POSIX calls and supplies the errors that go with it. Each
 * call comes back as a value or an errno code, which FileCallError later turns into an InOutError.
 */
#include "runtime/FileSystem.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>
#include <cerrno>

namespace runtime {
namespace {

SystemResult Outcome(std::int64_t value)
{
    // errno has to be read at once, before another call can overwrite it, and only after a
    // failure.
    if (value < 0) return {value, errno};
    return {value, 0};
}

int Descriptor(FileHandle file)
{
    // Narrowing loses nothing, because the handle was made from an int descriptor in Create.
    return static_cast<int>(file);
}

class PosixFileSystem final : public FileSystem {
public:
    SystemResult Create(const char* path) override
    {
        int descriptor;
        do {
            // O_CLOEXEC keeps the descriptor out of programs started by exec; the mode 0666 is
            // still reduced by the umask.
            descriptor = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        } while (descriptor < 0 && errno == EINTR);
        return Outcome(descriptor);
    }

    SystemResult Seek(FileHandle file, std::int64_t offset) override
    {
        return Outcome(::lseek(Descriptor(file), static_cast<off_t>(offset), SEEK_SET));
    }

    SystemResult Write(FileHandle file, const void* data, std::size_t size) override
    {
        ssize_t written;
        do {
            // Only an interrupted write that took nothing is repeated; a partial one returns its
            // count.
            written = ::write(Descriptor(file), data, size);
        } while (written < 0 && errno == EINTR);
        return Outcome(written);
    }

    SystemResult Close(FileHandle file) override
    {
        // Not retried on EINTR: the descriptor is gone either way.
        return Outcome(::close(Descriptor(file)));
    }
};

}  // namespace

FileSystem& SystemFileSystem()
{
    static PosixFileSystem file_system;
    return file_system;
}

InOutError FileCallError(int code, FileOperation operation)
{
    return InOutError::FromErrno(code, operation);
}

InOutError NotOpenError(FileOperation operation)
{
    // EBADF is what the system itself reports for a descriptor that is not open, so both cases
    // read alike.
    return InOutError::FromErrno(EBADF, operation);
}

}  // namespace runtime
