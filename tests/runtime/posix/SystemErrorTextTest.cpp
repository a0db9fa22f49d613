#include "runtime/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SystemErrorText, IsTheSystemsOwnExplanation)
{
    EXPECT_EQ(runtime::SystemErrorText(ENOSPC), "No space left on device");
    EXPECT_EQ(runtime::SystemErrorText(EFBIG), "File too large");
    EXPECT_EQ(runtime::SystemErrorText(ESPIPE), "Illegal seek");
    // A number the system does not know still gets a text, with the number.
    EXPECT_NE(runtime::SystemErrorText(123456).find("123456"), std::string::npos);
}

}  // namespace
