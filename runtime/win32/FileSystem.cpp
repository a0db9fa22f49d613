#include "runtime/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace runtime {
namespace {

// GetLastError() as it is: the table of texts is written in its codes.
SystemResult LastError() { return {-1, static_cast<int>(::GetLastError())}; }

HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// The UTF-16 form of a UTF-8 path; false (with the system's error set) for
// bytes that are not UTF-8.
bool WidePath(const char* path, std::wstring& wide)
{
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (length == 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), length) == 0)
        return false;
    wide.pop_back();  // the terminating NUL, which the string keeps itself
    return true;
}

class Win32FileSystem final : public FileSystem {
public:
    SystemResult Create(const char* path) override
    {
        std::wstring wide;
        if (!WidePath(path, wide)) return LastError();
        const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return LastError();
        return {reinterpret_cast<FileHandle>(file), 0};
    }

    SystemResult Seek(FileHandle file, std::int64_t offset) override
    {
        LARGE_INTEGER distance;
        distance.QuadPart = offset;
        LARGE_INTEGER position;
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
        return {written, 0};
    }

    SystemResult Close(FileHandle file) override
    {
        if (!::CloseHandle(Handle(file))) return LastError();
        return {0, 0};
    }
};

}  // namespace

FileSystem& SystemFileSystem()
{
    static Win32FileSystem file_system;
    return file_system;
}

InOutError FileCallError(int code, FileOperation)
{
    return InOutError::FromWindowsError(static_cast<unsigned long>(code));
}

InOutError NotOpenError(FileOperation)
{
    return InOutError::FromWindowsError(ERROR_INVALID_HANDLE);
}

}  // namespace runtime
