#include "runtime/InOutError.h"

#include <cerrno>

namespace runtime {

InOutError InOutError::FromErrno(int error_number, FileOperation operation)
{
    switch (error_number) {
    case ENOENT:
        // Creating a file only fails this way when a folder on its path is
        // missing; elsewhere it is the file itself that is gone.
        if (operation == FileOperation::Create)
            return {PathNotFound, "The specified path was not found"};
        return {FileNotFound, "The specified file was not found"};
    case ENOTDIR:
        return {PathNotFound, "The specified path was not found"};
    case EMFILE:
    case ENFILE:
        return {TooManyOpenFiles, "Too many open files"};
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return {AccessDenied, "File access denied"};
    default:
        return {error_number, "I/O error " + std::to_string(error_number)};
    }
}

InOutError InOutError::ShortWrite()
{
    return {DiskFull, "Disk full"};
}

}  // namespace runtime
