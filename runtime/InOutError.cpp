/*
 * Maps system error numbers to a small set of failure kinds and gives each its message. The two
 * mapping functions take POSIX and Windows codes, ShortWrite covers the write that reported no
 * error, and all of them end in the one constructor, which builds the text.
 */
#include "runtime/InOutError.h"

#include <cerrno>

namespace runtime {
namespace {

std::string Text(InOutError::Kind kind, int system_error)
{
    switch (kind) {
    case InOutError::Kind::FileNotFound:
        return "The specified file was not found";
    case InOutError::Kind::PathNotFound:
        return "The specified path was not found";
    case InOutError::Kind::TooManyOpenFiles:
        return "Too many open files";
    case InOutError::Kind::AccessDenied:
        return "File access denied";
    case InOutError::Kind::DiskFull:
        return "Disk full";
    case InOutError::Kind::Other:
        break;
    }
    // Reached for Other alone; the number is all such a message can tell. On Linux, EBADF gives
    // "I/O error 9".
    return "I/O error " + std::to_string(system_error);
}

}  // namespace

// The base class is initialised first, so the text is built from the parameters and not from the
// members, which have no value yet.
InOutError::InOutError(Kind kind, int system_error)
    : std::runtime_error(Text(kind, system_error)), kind_(kind), system_error_(system_error)
{
}

InOutError InOutError::FromErrno(int error_number, FileOperation operation)
{
    switch (error_number) {
    case ENOENT:
        // Creating a file only fails this way when a folder on its path is
        // missing; elsewhere it is the file itself that is gone.
        if (operation == FileOperation::Create) return {Kind::PathNotFound, error_number};
        return {Kind::FileNotFound, error_number};
    case ENOTDIR:
        return {Kind::PathNotFound, error_number};
    // EMFILE is the limit of the process, ENFILE that of the whole system; the user is told the
    // same.
    case EMFILE:
    case ENFILE:
        return {Kind::TooManyOpenFiles, error_number};
    // Besides missing rights, this takes in a read-only file system, a path that names a folder
    // and a program file that is being run.
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return {Kind::AccessDenied, error_number};
    default:
        return {Kind::Other, error_number};
    }
}

InOutError InOutError::FromWindowsError(unsigned long code)
{
    const int system_error = static_cast<int>(code);
    switch (code) {
    // Plain numbers instead of the Windows names let this compile without windows.h on every
    // system.
    case 2:
        return {Kind::FileNotFound, system_error};
    case 3:
        return {Kind::PathNotFound, system_error};
    case 4:
        return {Kind::TooManyOpenFiles, system_error};
    case 5:
        return {Kind::AccessDenied, system_error};
    default:
        return {Kind::Other, system_error};
    }
}

InOutError InOutError::ShortWrite()
{
    // The call itself succeeded, so there is no system number to keep, and 0 stands for that.
    return {Kind::DiskFull, 0};
}

}  // namespace runtime
