/*
 * Checks the text rules behind titles and messages: a title made from a file name, the stop at a
 * message's end, and the shortening of long errors. The first two run one table row at a time
 * through the shared Case type, and the last is traced by hand.
 */
#include "toolkit/TextRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string input;
    std::string expected;

    friend void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.input << '"'; }
};

class TitleFromFileName : public testing::TestWithParam<Case> {};

TEST_P(TitleFromFileName, KeepsTheFirstCharacterAndLowersTheRest)
{
    EXPECT_EQ(toolkit::TitleFromFileName(GetParam().input), GetParam().expected);
}

// The cut is at the first dot, so "My.Tool.v2" gives "My" and ".hidden" nothing.
INSTANTIATE_TEST_SUITE_P(Names, TitleFromFileName,
                         testing::Values(Case{"Project_Tormik", "Project_tormik"},
                                         Case{"Project_Tormik.exe", "Project_tormik"},
                                         Case{"My.Tool.v2", "My"}, Case{"project", "project"},
                                         Case{"ПРОГРАММА", "Программа"}, Case{"ЁЛКА.exe", "Ёлка"},
                                         Case{"ÉCOLE", "École"}, Case{"ΑΘΗΝΑ", "Αθηνα"},
                                         Case{"ЯБЛОКО", "Яблоко"}, Case{"aZ09_-", "az09_-"},
                                         Case{".hidden", ""}, Case{"", ""}, Case{"Ж", "Ж"}));

class WithFullStop : public testing::TestWithParam<Case> {};

TEST_P(WithFullStop, AppendsAStopAfterACharacterAboveIt)
{
    EXPECT_EQ(toolkit::WithFullStop(GetParam().input), GetParam().expected);
}

// The stop is 0x2E: "/" at 0x2F gets one after it, while "-" at 0x2D and the apostrophe at 0x27 do
// not.
INSTANTIATE_TEST_SUITE_P(
    Messages, WithFullStop,
    testing::Values(Case{"'5 ' is not a valid integer value", "'5 ' is not a valid integer value."},
                    Case{"I/O error 5", "I/O error 5."}, Case{"Ошибка", "Ошибка."}, Case{"a/", "a/."},
                    Case{"Done.", "Done."}, Case{"Done!", "Done!"}, Case{"Done ", "Done "},
                    Case{"'x'", "'x'"}, Case{"-", "-"}, Case{"", ""}));

TEST(ErrorText, ShortensAndEndsButLeavesTheIsolatesToTheScreen)
{
    EXPECT_EQ(toolkit::ErrorText("Disk full"), "Disk full.");
    EXPECT_EQ(toolkit::ErrorText("'x\u202E' is not a valid integer value"),
              "'x\u202E' is not a valid integer value.");
    // 200 characters stay at each end: the quote and 199 nines, then 170 nines and the 30
    // characters from the closing quote on. The stop is added after that.
    const std::string shown =
        toolkit::ErrorText("'" + std::string(1000, '9') + "' is not a valid integer value");
    EXPECT_EQ(shown, "'" + std::string(199, '9') + "\u2026" + std::string(170, '9') +
                         "' is not a valid integer value.");
}

}  // namespace
