#include "runtime/InOutError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using runtime::FileOperation;
using runtime::InOutError;

struct Mapping {
    int error_number;
    FileOperation operation;
    int code;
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
    EXPECT_EQ(error.code(), m.code);
    EXPECT_EQ(std::string(error.what()), m.text);
}

INSTANTIATE_TEST_SUITE_P(
    ErrorNumbers, InOutErrorMapping,
    testing::Values(
        Mapping{ENOENT, FileOperation::Create, 3, "The specified path was not found"},
        Mapping{ENOTDIR, FileOperation::Create, 3, "The specified path was not found"},
        Mapping{ENOENT, FileOperation::Write, 2, "The specified file was not found"},
        Mapping{EMFILE, FileOperation::Create, 4, "Too many open files"},
        Mapping{ENFILE, FileOperation::Create, 4, "Too many open files"},
        Mapping{EACCES, FileOperation::Create, 5, "File access denied"},
        Mapping{EPERM, FileOperation::Create, 5, "File access denied"},
        Mapping{EROFS, FileOperation::Create, 5, "File access denied"},
        Mapping{EISDIR, FileOperation::Create, 5, "File access denied"},
        Mapping{ETXTBSY, FileOperation::Create, 5, "File access denied"},
        // Numbers that happen to equal a code of the table keep "I/O error N".
        Mapping{EIO, FileOperation::Write, EIO, "I/O error " + std::to_string(EIO)},
        Mapping{EINTR, FileOperation::Close, EINTR, "I/O error " + std::to_string(EINTR)},
        Mapping{ENXIO, FileOperation::Create, ENXIO, "I/O error " + std::to_string(ENXIO)},
        Mapping{ENOSPC, FileOperation::Write, ENOSPC, "I/O error " + std::to_string(ENOSPC)},
        Mapping{EINVAL, FileOperation::Seek, EINVAL, "I/O error " + std::to_string(EINVAL)},
        Mapping{EDQUOT, FileOperation::Close, EDQUOT,
                "I/O error " + std::to_string(EDQUOT)}));

TEST(InOutErrorShortWrite, IsDiskFull)
{
    const InOutError error = InOutError::ShortWrite();
    EXPECT_EQ(error.code(), 101);
    EXPECT_STREQ(error.what(), "Disk full");
}

}  // namespace
