#include "cli/CommandLine.h"
#include "cli/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    // "run", "help", "version", or the complaint.
    std::string outcome;
    // For "run": the options given and what they hold, in the help's order.
    std::string taken = "";
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

std::string Outcome(cli::Request request)
{
    switch (request) {
    case cli::Request::Run: return "run";
    case cli::Request::Help: return "help";
    case cli::Request::Version: return "version";
    }
    return "?";
}

// "MIN=-5 output=x print=0": a flag as its truth, any other option as its value.
std::string Taken(const cli::CommandLine& line)
{
    std::string taken;
    for (const cli::Option& option : cli::ProgramOptions()) {
        const cli::Option& given = line.option(option.long_name);
        if (!given.given()) continue;
        if (!taken.empty()) taken += ' ';
        taken += given.long_name + '=' +
                 (given.is_flag() ? (line.flag(given.long_name) ? "1" : "0") : given.values.front());
    }
    return taken;
}

class CommandLineTable : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineTable, TakesTheArgumentsAsBefore)
{
    const ParseCase& c = GetParam();
    cli::CommandLine line("tormik-eeprom", cli::ProgramOptions());
    try {
        const cli::Request request = line.Parse(c.arguments);
        EXPECT_EQ(Outcome(request), c.outcome);
        if (request == cli::Request::Run) {
            EXPECT_EQ(Taken(line), c.taken);
        }
    } catch (const cli::UsageError& error) {
        EXPECT_EQ(error.what(), c.outcome);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTable,
    testing::Values(
        // An option's value is the next argument, whatever it looks like.
        ParseCase{"value looks like an option", {"-o", "--help"}, "run", "output=--help"},
        ParseCase{"value is a dash", {"-o", "-"}, "run", "output=-"},
        ParseCase{"value joined to the letter", {"-ox.bin", "-o-"}, "--output is given more than once"},
        ParseCase{"value after equals", {"--output=x.bin"}, "run", "output=x.bin"},
        ParseCase{"empty after equals takes the next", {"--output=", "y"}, "run", "output=y"},
        ParseCase{"flag then option in one", {"-fo", "x"}, "run", "output=x force=1"},
        ParseCase{"option then its value in one", {"-of"}, "run", "output=f"},
        ParseCase{"flag letters go on as options", {"-f=1"}, "unknown option '-=1'"},
        ParseCase{"missing value at the end", {"1", "-o"}, "--output needs a FILE"},
        ParseCase{"given twice outweighs missing", {"--read", "a", "--read", "b", "-o"},
                  "--read is given more than once"},
        // What counts as a value rather than an option.
        ParseCase{"negative numbers", {"-5", "-0", "-5x"}, "run", "MIN=-5 MED=-0 MAX=-5x"},
        ParseCase{"three dashes", {"---x", "-", "-!"}, "run", "MIN=---x MED=- MAX=-!"},
        ParseCase{"long name of a positional", {"--MIN"}, "unknown option '--MIN'"},
        ParseCase{"options end at two dashes", {"--", "-f", "--read", "x"}, "run",
                  "MIN=-f MED=--read MAX=x"},
        ParseCase{"two dashes named first among extras", {"--", "1", "2", "3", "4"},
                  "unknown option '--'"},
        ParseCase{"two dashes alone are no fault", {"1", "--", "2", "-3"}, "run", "MIN=1 MED=2 MAX=-3"},
        ParseCase{"first extra is named", {"1", "2", "3", "4", "--bogus"}, "unexpected argument '4'"},
        // A flag's value, the last one counting.
        ParseCase{"flag words", {"--print=No", "-f", "--force=ON"}, "run", "print=0 force=1"},
        ParseCase{"flag letters and digits", {"--print=y", "--force=0"}, "run", "print=1 force=0"},
        ParseCase{"flag numbers", {"--print=007", "--force=00"}, "run", "print=1 force=0"},
        ParseCase{"flag numbers beyond 64 bits", {"--print=99999999999999999999",
                  "--force=000000000000000000000"}, "run", "print=1 force=0"},
        ParseCase{"flag number with a plus", {"--print=+3"}, "--print takes no value ('+3' given)"},
        ParseCase{"flag number with a minus", {"--force=-2"}, "--force takes no value ('-2' given)"},
        ParseCase{"flag sign alone", {"--print=+"}, "--print takes no value ('+' given)"},
        ParseCase{"flag word enable", {"--print=enable"}, "--print takes no value ('enable' given)"},
        ParseCase{"flag word disable", {"--force=Disable"}, "--force takes no value ('Disable' given)"},
        ParseCase{"flag without a value", {"--print=", "--force={}"}, "run", "print=1 force=1"},
        ParseCase{"last flag value counts", {"--print=yes", "--print=off"}, "run", "print=0"},
        ParseCase{"every flag value is named", {"--print=yes", "--print=abc"},
                  "--print takes no value ('yes,abc' given)"},
        // Which outcome comes first.
        ParseCase{"version before unknown", {"--bogus", "--version"}, "version"},
        ParseCase{"version before help", {"--help", "--version"}, "version"},
        ParseCase{"a false version is none", {"--version=0", "1"}, "run", "MIN=1 version=0"},
        ParseCase{"help takes any value", {"--help=x", "--bogus"}, "help"},
        ParseCase{"help after a bad flag value", {"--print=abc", "--help"},
                  "--print takes no value ('abc' given)"},
        ParseCase{"help after an option twice", {"-o", "a", "-o", "b", "-h"},
                  "--output is given more than once"},
        ParseCase{"help before exclusions", {"--read", "x", "-f", "-hx"}, "help"},
        ParseCase{"earlier option's fault first", {"--print=abc", "-o", "a", "-o", "b"},
                  "--output is given more than once"},
        ParseCase{"exclusion named from the earlier option", {"--read", "x", "--print", "-o", "y"},
                  "--output and --read cannot be used together"},
        ParseCase{"exclusion before extras", {"--read", "x", "-f", "--bogus"},
                  "--force and --read cannot be used together"}),
    [](const testing::TestParamInfo<ParseCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace
