// POSIX error numbers mapped by their meaning.
#include "runtime/InOutError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using runtime::FileOperation;
using runtime::InOutError;
using K = InOutError::Kind;

// One errno value with the operation that met it and the error expected from the pair. The
// operation is part of the input because the same number can map differently: ENOENT is
// PathNotFound from Create but FileNotFound from Write.
struct Mapping {
    int error_number;
    FileOperation operation;
    InOutError::Kind kind;
    std::string text;

    friend void PrintTo(const Mapping& m, std::ostream* os)
    {
        *os << "errno " << m.error_number << " -> " << m.text;
    }
};

class InOutErrorMapping : public testing::TestWithParam<Mapping> {};

TEST_P(InOutErrorMapping, MapsTheErrorNumberByKind)
{
    const Mapping& m = GetParam();
    const InOutError error = InOutError::FromErrno(m.error_number, m.operation);
    EXPECT_EQ(error.kind(), m.kind);
    // The raw errno is kept for mapped kinds too, so EACCES and EPERM stay distinguishable
    // although both read "File access denied".
    EXPECT_EQ(error.system_error(), m.error_number);
    EXPECT_EQ(std::string(error.what()), m.text);
}

// Create makes a missing file itself, so ENOENT there points to the folder. On Linux EIO is 5 and
// EINTR is 4, which as Windows codes would mean access denied and too many open files; passing
// errno through the Windows table would mislabel them. ENOSPC stays Other, since DiskFull is kept
// for a short write. The texts are built with std::to_string because values such as EDQUOT differ
// between POSIX systems.
INSTANTIATE_TEST_SUITE_P(
    ErrorNumbers, InOutErrorMapping,
    testing::Values(
        Mapping{ENOENT, FileOperation::Create, K::PathNotFound, "The specified path was not found"},
        Mapping{ENOTDIR, FileOperation::Create, K::PathNotFound, "The specified path was not found"},
        Mapping{ENOENT, FileOperation::Write, K::FileNotFound, "The specified file was not found"},
        Mapping{EMFILE, FileOperation::Create, K::TooManyOpenFiles, "Too many open files"},
        Mapping{ENFILE, FileOperation::Create, K::TooManyOpenFiles, "Too many open files"},
        Mapping{EACCES, FileOperation::Create, K::AccessDenied, "File access denied"},
        Mapping{EPERM, FileOperation::Create, K::AccessDenied, "File access denied"},
        Mapping{EROFS, FileOperation::Create, K::AccessDenied, "File access denied"},
        Mapping{EISDIR, FileOperation::Create, K::AccessDenied, "File access denied"},
        Mapping{ETXTBSY, FileOperation::Create, K::AccessDenied, "File access denied"},
        // Numbers that happen to equal a code of the table keep "I/O error N"
        // and their own meaning: EIO is not "File access denied".
        Mapping{EIO, FileOperation::Write, K::Other, "I/O error " + std::to_string(EIO)},
        Mapping{EINTR, FileOperation::Close, K::Other, "I/O error " + std::to_string(EINTR)},
        Mapping{ENXIO, FileOperation::Create, K::Other, "I/O error " + std::to_string(ENXIO)},
        Mapping{ENOSPC, FileOperation::Write, K::Other, "I/O error " + std::to_string(ENOSPC)},
        Mapping{EINVAL, FileOperation::Seek, K::Other, "I/O error " + std::to_string(EINVAL)},
        Mapping{EDQUOT, FileOperation::Close, K::Other, "I/O error " + std::to_string(EDQUOT)}));

}  // namespace
