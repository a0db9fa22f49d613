/*
 * Checks how a Windows error code, or a write that came up short, becomes an error with a kind, a
 * system number and a message. Codes 2 to 5 have a kind and text of their own; the other codes
 * tested fall to Other and "I/O error N".
 */
#include "runtime/InOutError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using runtime::InOutError;
using K = InOutError::Kind;

struct WindowsCode {
    unsigned long code;
    InOutError::Kind kind;
    std::string text;

    friend void PrintTo(const WindowsCode& c, std::ostream* os)
    {
        *os << "code " << c.code << " -> " << c.text;
    }
};

class InOutErrorWindowsCode : public testing::TestWithParam<WindowsCode> {};

TEST_P(InOutErrorWindowsCode, PassesTheCodeStraightThrough)
{
    const WindowsCode& c = GetParam();
    const InOutError error = InOutError::FromWindowsError(c.code);
    EXPECT_EQ(error.kind(), c.kind);
    // The original code must survive even where the message has no number, as for 2 to 5. The cast
    // matches the unsigned long code to the int that system_error() is compared as.
    EXPECT_EQ(error.system_error(), static_cast<int>(c.code));
    EXPECT_EQ(std::string(error.what()), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, InOutErrorWindowsCode,
    testing::Values(WindowsCode{2, K::FileNotFound, "The specified file was not found"},
                    WindowsCode{3, K::PathNotFound, "The specified path was not found"},
                    WindowsCode{4, K::TooManyOpenFiles, "Too many open files"},
                    WindowsCode{5, K::AccessDenied, "File access denied"},
                    // The neighbours of the table's codes, and codes a save meets.
                    WindowsCode{1, K::Other, "I/O error 1"}, WindowsCode{6, K::Other, "I/O error 6"},
                    WindowsCode{32, K::Other, "I/O error 32"},
                    WindowsCode{112, K::Other, "I/O error 112"},
                    WindowsCode{1113, K::Other, "I/O error 1113"},
                    // 101 is "Disk full" only for a short write, never as a system code.
                    WindowsCode{101, K::Other, "I/O error 101"}));

TEST(InOutErrorShortWrite, IsDiskFull)
{
    const InOutError error = InOutError::ShortWrite();
    EXPECT_EQ(error.kind(), K::DiskFull);
    // No system call reported an error here, so there is no code to keep and 0 stands for that.
    EXPECT_EQ(error.system_error(), 0);
    EXPECT_STREQ(error.what(), "Disk full");
}

}  // namespace
