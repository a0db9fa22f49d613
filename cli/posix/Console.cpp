/*
 * Implements console and stream access on POSIX descriptors. Output goes through one loop that
 * finishes partial writes, input through another that lets its callback decide after each piece
 * how much more is needed. Failed reads and writes surface as runtime::InOutError, except that
 * text for standard error is dropped. ReportSystemFaultsAsErrors has to run before the first
 * write, or a pipe closed by its reader ends the process by SIGPIPE.
 */
#include "cli/Console.h"

#include "runtime/InOutError.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

constexpr const char* kStandardInput = "-";

void WriteAll(int descriptor, const std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(descriptor, data + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw runtime::InOutError::FromErrno(errno, runtime::FileOperation::Write);
        if (written == 0) throw runtime::InOutError::ShortWrite();
        // A pipe or terminal may accept only part of the data; the next round continues from
        // there.
        done += static_cast<std::size_t>(written);
    }
}

// The value `take` returns replaces `wanted` rather than being subtracted from it, so the callback
// can stop early by returning 0.
void ReadWanted(int descriptor, std::uint64_t wanted,
                const std::function<std::uint64_t(std::span<const std::uint8_t>)>& take)
{
    std::uint8_t buffer[4096];
    while (wanted > 0) {
        // Capping the request at `wanted` leaves later bytes of a shared input unread.
        const ssize_t got =
            ::read(descriptor, buffer,
                   static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, wanted)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw runtime::InOutError::FromErrno(errno, runtime::FileOperation::Read);
        // End of input is no error here, even with bytes still wanted; the caller judges what it
        // received.
        if (got == 0) return;
        wanted = take({buffer, static_cast<std::size_t>(got)});
    }
}

// Closes the descriptor when the reading is over, however it ends.
class OpenInput {
public:
    explicit OpenInput(const std::string& path)
    {
        do {
            descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (descriptor_ < 0 && errno == EINTR);
        // Throwing from the constructor skips the destructor, so close never receives -1.
        if (descriptor_ < 0) throw runtime::InOutError::FromErrno(errno, runtime::FileOperation::Read);
    }
    ~OpenInput() { ::close(descriptor_); }
    OpenInput(const OpenInput&) = delete;
    OpenInput& operator=(const OpenInput&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

}  // namespace

std::vector<std::string> Arguments(int argc, char** argv)
{
    return {argv, argv + argc};
}

void ReportSystemFaultsAsErrors()
{
    std::signal(SIGPIPE, SIG_IGN);  // EPIPE instead
}

bool AsksForHelp(std::string_view)
{
    return false;
}

bool StandardOutputIsTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

void HoldOwnConsole() noexcept {}

void WriteToStandardOutput(std::span<const std::uint8_t> bytes)
{
    WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void WriteToStandardOutput(std::string_view text)
{
    WriteAll(STDOUT_FILENO, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void WriteToStandardError(std::string_view text) noexcept
{
    try {
        WriteAll(STDERR_FILENO, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    } catch (const runtime::InOutError&) {
    }
}

void ReadInput(const std::string& path, std::uint64_t wanted,
               const std::function<std::uint64_t(std::span<const std::uint8_t>)>& take)
{
    // Standard input is borrowed and stays open; only a descriptor opened here is closed.
    if (path == kStandardInput) return ReadWanted(STDIN_FILENO, wanted, take);
    const OpenInput input(path);
    ReadWanted(input.descriptor(), wanted, take);
}

runtime::FileHandle OpenStream(const std::string& path)
{
    // On success the caller owns the returned descriptor. O_NOCTTY keeps a terminal opened by path
    // from becoming the controlling one.
    int descriptor;
    do {
        // No O_CREAT nor O_TRUNC: a regular file found here stays untouched.
        descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return runtime::NoFile;  // the file's own create reports the reason
    // Checks the open descriptor rather than the path, which could name something else by now.
    struct stat status {};
    const bool stream =
        ::fstat(descriptor, &status) == 0 &&
        (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode));
    if (stream) return descriptor;
    ::close(descriptor);
    return runtime::NoFile;
}

}  // namespace cli
