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

struct RunsCase {
    const char* name;
    std::string message;
    std::size_t first_apostrophe, last_apostrophe;  // in UTF-16 units
    toolkit::IsolateRuns runs;

    friend void PrintTo(const RunsCase& c, std::ostream* os) { *os << c.name; }
};

class IsolateRunsOf : public testing::TestWithParam<RunsCase> {};

// Each run covers only the isolates WithQuoteIsolated put in, counted in the
// shown text.
TEST_P(IsolateRunsOf, LieAfterTheFirstApostropheAndBeforeTheLast)
{
    const RunsCase& c = GetParam();
    const toolkit::IsolateRuns runs =
        toolkit::IsolateRunsOf(c.message, c.first_apostrophe, c.last_apostrophe);
    EXPECT_EQ(runs.opening_start, c.runs.opening_start);
    EXPECT_EQ(runs.opening_end, c.runs.opening_end);
    EXPECT_EQ(runs.closing_start, c.runs.closing_start);
    EXPECT_EQ(runs.closing_end, c.runs.closing_end);
    for (std::size_t at = 0; at < 10; ++at)
        EXPECT_EQ(runs.Contain(at), (at >= c.runs.opening_start && at < c.runs.opening_end) ||
                                        (at >= c.runs.closing_start && at < c.runs.closing_end))
            << at;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, IsolateRunsOf,
    testing::Values(RunsCase{"one_each", "'abc' x", 0, 4, {1, 2, 5, 6}},
                    RunsCase{"a_pasted_terminator", "'a\u2069\u202E' x", 0, 4, {1, 3, 6, 7}},
                    RunsCase{"after_other_text", "\u00AB'x'\u00BB", 1, 3, {2, 3, 4, 5}},
                    RunsCase{"nothing_quoted", "it's", 2, 2, {}}),
    [](const testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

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
