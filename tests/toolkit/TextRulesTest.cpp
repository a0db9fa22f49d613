#include "toolkit/TextRules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

INSTANTIATE_TEST_SUITE_P(
    Names, TitleFromFileName,
    testing::Values(Case{"Project_Tormik", "Project_tormik"},
                    Case{"Project_Tormik.exe", "Project_tormik"}, Case{"My.Tool.v2", "My"},
                    Case{"project", "project"}, Case{"ПРОГРАММА", "Программа"},
                    Case{"ЁЛКА.exe", "Ёлка"}, Case{"ÉCOLE", "École"}, Case{"ΑΘΗΝΑ", "Αθηνα"},
                    Case{"ЯБЛОКО", "Яблоко"}, Case{"aZ09_-", "az09_-"}, Case{".hidden", ""},
                    Case{"", ""}, Case{"Ж", "Ж"}));

class WithFullStop : public testing::TestWithParam<Case> {};

TEST_P(WithFullStop, AppendsAStopAfterACharacterAboveIt)
{
    EXPECT_EQ(toolkit::WithFullStop(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WithFullStop,
    testing::Values(Case{"'5 ' is not a valid integer value", "'5 ' is not a valid integer value."},
                    Case{"I/O error 5", "I/O error 5."}, Case{"Ошибка", "Ошибка."},
                    Case{"a/", "a/."}, Case{"Done.", "Done."}, Case{"Done!", "Done!"},
                    Case{"Done ", "Done "}, Case{"'x'", "'x'"}, Case{"-", "-"},
                    Case{"", ""}));

// The number of code points of a valid UTF-8 text.
std::size_t CodePoints(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

TEST(Shortened, LeavesMessagesUpToTheLimitAlone)
{
    EXPECT_EQ(toolkit::Shortened("short"), "short");
    const std::string limit(400, 'a');
    EXPECT_EQ(toolkit::Shortened(limit), limit);
    std::string cyrillic;
    for (int i = 0; i < 400; ++i) cyrillic += "ж";  // 800 bytes, 400 characters
    EXPECT_EQ(toolkit::Shortened(cyrillic), cyrillic);
}

TEST(Shortened, KeepsTwoHundredCharactersEitherSideOfOneEllipsis)
{
    const std::string message = "'" + std::string(5000, '7') + "' is not a valid integer value";
    const std::string shown = toolkit::Shortened(message);
    EXPECT_EQ(shown, "'" + std::string(199, '7') + "\u2026" + std::string(170, '7') +
                         "' is not a valid integer value");
    EXPECT_EQ(CodePoints(shown), 401u);
}

TEST(Shortened, CutsBetweenWholeCharacters)
{
    // Two-, three- and four-byte characters, shifted so that a cut by bytes
    // would fall inside one.
    for (const std::string character : {"ж", "\u20AC", "\U0001F600"}) {
        for (const std::string prefix : {"", "x", "xy"}) {
            std::string message = prefix;
            for (int i = 0; i < 500; ++i) message += character;
            const std::string shown = toolkit::Shortened(message);
            EXPECT_EQ(CodePoints(shown), 401u);
            const std::size_t ellipsis = shown.find("\u2026");
            ASSERT_NE(ellipsis, std::string::npos);
            EXPECT_EQ(shown.substr(0, prefix.size()), prefix);
            // Both sides are whole runs of the character.
            const std::string head = shown.substr(prefix.size(), ellipsis - prefix.size());
            const std::string tail = shown.substr(ellipsis + 3);
            EXPECT_EQ(head.size() % character.size(), 0u);
            EXPECT_EQ(tail.size() % character.size(), 0u);
            EXPECT_EQ(tail.substr(0, character.size()), character);
        }
    }
}

TEST(Shortened, KeepsBytesThatAreNoCharacter)
{
    std::string message(600, 'a');
    message[0] = '\xFF';
    message[599] = '\x80';
    const std::string shown = toolkit::Shortened(message);
    EXPECT_EQ(shown.front(), '\xFF');
    EXPECT_EQ(shown.back(), '\x80');
}

class WithQuoteIsolated : public testing::TestWithParam<Case> {};

TEST_P(WithQuoteIsolated, IsolatesTheQuotedText)
{
    EXPECT_EQ(toolkit::WithQuoteIsolated(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WithQuoteIsolated,
    testing::Values(
        Case{"'abc' is not a valid integer value", "'\u2068abc\u2069' is not a valid integer value"},
        Case{"'abc\u202E' is not a valid integer value",
             "'\u2068abc\u202E\u2069' is not a valid integer value"},
        Case{"'it's' x", "'\u2068it's\u2069' x"},
        Case{"'' is not a valid integer value", "'\u2068\u2069' is not a valid integer value"},
        // A pasted terminator or initiator gets one more of ours.
        Case{"'a\u2069\u202E' x", "'\u2068\u2068a\u2069\u202E\u2069' x"},
        Case{"'\u2067a' x", "'\u2068\u2067a\u2069\u2069' x"},
        Case{"Too many open files", "Too many open files"}, Case{"it's", "it's"},
        Case{"", ""}));

TEST(QuoteIsolationOf, CountsWhatTheRulePutsIn)
{
    const auto counts = [](std::string_view message) {
        const toolkit::QuoteIsolation isolation = toolkit::QuoteIsolationOf(message);
        return std::pair{isolation.opening, isolation.closing};
    };
    EXPECT_EQ(counts("'abc' x"), std::pair(std::size_t{1}, std::size_t{1}));
    EXPECT_EQ(counts("'\u2068a\u2069\u2069\u2067' x"), std::pair(std::size_t{3}, std::size_t{3}));
    EXPECT_EQ(counts("it's"), std::pair(std::size_t{0}, std::size_t{0}));
}

TEST(ErrorText, ShortensAndEndsButLeavesTheIsolatesToTheScreen)
{
    EXPECT_EQ(toolkit::ErrorText("Disk full"), "Disk full.");
    EXPECT_EQ(toolkit::ErrorText("'x\u202E' is not a valid integer value"),
              "'x\u202E' is not a valid integer value.");
    const std::string shown =
        toolkit::ErrorText("'" + std::string(1000, '9') + "' is not a valid integer value");
    EXPECT_EQ(shown, "'" + std::string(199, '9') + "\u2026" + std::string(170, '9') +
                         "' is not a valid integer value.");
}

}  // namespace
