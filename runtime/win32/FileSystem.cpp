/*
 * Implements the file interface with Windows calls and supplies the errors that go with it. Paths
 * arrive as UTF-8 and are widened for CreateFileW. Failures carry the GetLastError code, which
 * FileCallError passes on to be mapped to a kind.
 */
#include "runtime/FileSystem.h"

#include "runtime/win32/Utf16.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

namespace runtime {
namespace {

// GetLastError() as it is: the table of texts is written in its codes.
SystemResult LastError()
{
    // Must run directly after the failed call, since a later one may replace the code.
    return {-1, static_cast<int>(::GetLastError())};
}

HANDLE Handle(FileHandle file)
{
    return reinterpret_cast<HANDLE>(file);
}

class Win32FileSystem final : public FileSystem {
public:
    SystemResult Create(const char* path) override
    {
        const std::optional<std::wstring> wide = WidePath(path);
        if (!wide) return LastError();
        // Sharing lets other programs read and write the file while it is open here. CREATE_ALWAYS
        // creates a missing file and empties an existing one.
        const HANDLE file = ::CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        // CreateFileW signals failure by this value, not by null; it is -1, the same as NoFile.
        if (file == INVALID_HANDLE_VALUE) return LastError();
        return {reinterpret_cast<FileHandle>(file), 0};
    }

    SystemResult Seek(FileHandle file, std::int64_t offset) override
    {
        LARGE_INTEGER distance;
        distance.QuadPart = offset;
        LARGE_INTEGER position;
        // The new position comes back through its own argument, so the return value tells success
        // alone.
        if (!::SetFilePointerEx(Handle(file), distance, &position, FILE_BEGIN)) return LastError();
        return {position.QuadPart, 0};
    }

    SystemResult Write(FileHandle file, const void* data, std::size_t size) override
    {
        // One call writes at most 4 GiB - 1; asked for more, it reports a
        // short write.
        const auto asked = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
        DWORD written = 0;
        if (!::WriteFile(Handle(file), data, asked, &written, nullptr)) return LastError();
        // A count below the size asked for is still a success here; ByteFile judges it.
        return {written, 0};
    }

    SystemResult Close(FileHandle file) override
    {
        if (!::CloseHandle(Handle(file))) return LastError();
        // CloseHandle yields nothing but success, so the value is a plain 0.
        return {0, 0};
    }
};

}  // namespace

FileSystem& SystemFileSystem()
{
    // Built on the first call, so it is ready even for callers that run during static
    // initialisation.
    static Win32FileSystem file_system;
    return file_system;
}

InOutError FileCallError(int code, FileOperation)
{
    // The operation is not needed: Windows itself tells a missing file (2) from a missing path
    // (3).
    return InOutError::FromWindowsError(static_cast<unsigned long>(code));
}

InOutError NotOpenError(FileOperation)
{
    // The code is 6, which has no text of its own, so the message is "I/O error 6".
    return InOutError::FromWindowsError(ERROR_INVALID_HANDLE);
}

}  // namespace runtime
