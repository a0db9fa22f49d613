#include "runtime/SystemErrorText.h"
#include "runtime/win32/Utf16.h"

#include <gtest/gtest.h>

namespace {

// The system's own words, without the full stop and line break they end
// with: Windows' words, or Wine's where the tests run.
TEST(SystemErrorText, IsTheSystemsOwnExplanation)
{
    const auto one_of = [](const std::string& text, const char* windows, const char* wine) {
        return text == windows || text == wine;
    };
    const std::string full = runtime::SystemErrorText(112);
    EXPECT_TRUE(one_of(full, "There is not enough space on the disk", "Disk full")) << full;
    const std::string shared = runtime::SystemErrorText(32);
    EXPECT_TRUE(one_of(shared,
                       "The process cannot access the file because it is being used by another "
                       "process",
                       "Sharing violation"))
        << shared;
    // A number the system does not know still gets a text, with the number.
    EXPECT_EQ(runtime::SystemErrorText(0x2BADBEEF), "unknown error 732806895");
}

TEST(Utf16, CyrillicAndSupplementaryCharactersGoThereAndBack)
{
    const std::string text = "файл \xF0\x9F\x92\xBE.bin";  // U+1F4BE: a surrogate pair
    EXPECT_EQ(runtime::WideText(text), L"файл \U0001F4BE.bin");
    EXPECT_EQ(runtime::Utf8Text(runtime::WideText(text)), text);
    EXPECT_EQ(runtime::WidePath(text.c_str()), std::optional<std::wstring>(L"файл \U0001F4BE.bin"));
}

TEST(Utf16, APathThatIsNotUtf8IsNoPath)
{
    EXPECT_EQ(runtime::WidePath("a\x9B.bin"), std::nullopt);
    // A text to show keeps what it can.
    EXPECT_EQ(runtime::WideText("a\x9B"), L"a\uFFFD");
    EXPECT_EQ(runtime::Utf8Text(L"a\xD800"), "a\xEF\xBF\xBD");  // an unpaired surrogate
}

}  // namespace
