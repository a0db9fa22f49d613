/*
 * Checks how argument lists are parsed against the program's own option set, and how long messages
 * are broken into lines. A parse ends either in a returned request or in a thrown UsageError, and
 * both are reduced to one string, so a single expected outcome covers success and refusal. When
 * the request is to run, the options given are also flattened to text and compared. Both tables
 * are value-parameterised GoogleTest suites that take their test names from the rows, and share
 * one template for that.
 */
#include "cli/CommandLine.h"
#include "cli/HelpText.h"
#include "cli/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// One argument list and its expected result. Rows that end in help, version or a complaint leave
// the last field out, since it is compared after a run request alone.
struct ParseCase {
    // Must stay distinct within the table even after RowName has replaced punctuation and blanks:
    // GoogleTest rejects duplicate names, so "flag-twice" beside "flag twice" would clash.
    const char* name;
    // The arguments proper, without the program's name in front; that goes to the CommandLine
    // constructor instead.
    std::vector<std::string> arguments;
    // "run", "help", "version", or the complaint.
    std::string outcome;
    // For "run": the options given and what they hold, in the help's order.
    std::string taken = "";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failure would show the row as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

// A row's name as GoogleTest accepts it: "flag_twice".
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    // Copied into a string because the row holds a pointer to a literal, which must not be written
    // to.
    std::string name = info.param.name;
    for (char& c : name) {
        // The cast matters for bytes above 0x7F: where char is signed they would be negative, and
        // isalnum is undefined for those. Each replaced byte gives its own underscore, so
        // "characters, not" becomes "characters__not".
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// Puts a request into the same words the rows use, so that it can be compared with the field that
// otherwise holds a complaint.
std::string Outcome(cli::Request request)
{
    switch (request) {
    case cli::Request::Run:
        return "run";
    case cli::Request::Help:
        return "help";
    case cli::Request::Version:
        return "version";
    }
    // Reached for a value outside the three enumerators; no row expects "?", so the comparison
    // fails visibly.
    return "?";
}

// "MIN=-5 output=x print=1": a flag as 1, any other option as its value.
std::string Taken(const cli::CommandLine& line)
{
    std::string taken;
    // The fresh list supplies the order and the names, while the parsed state is looked up in the
    // line by long name. Positionals such as MIN are in the same list and come out the same way,
    // which is why the result does not depend on the order of the arguments.
    for (const cli::Option& option : cli::ProgramOptions()) {
        const cli::Option& given = line.option(option.long_name);
        if (!given.given()) continue;
        if (!taken.empty()) taken += ' ';
        // The check above has to come first: front() needs at least one value, and a flag has
        // none, hence the fixed "1". The first value is enough because an option given twice is
        // refused before this is reached.
        taken += given.long_name + '=' + (given.is_flag() ? "1" : given.values.front());
    }
    return taken;
}

class CommandLineTable : public testing::TestWithParam<ParseCase> {};

// A row fails on either path if the parse ends the wrong way: an unexpected request name is
// compared with the complaint, and an unexpected complaint with "run", "help" or "version".
TEST_P(CommandLineTable, TakesTheArgumentsAsBefore)
{
    const ParseCase& c = GetParam();
    // Built anew for each row, so options given in one case cannot count as repeated in the next.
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

// Beyond single results, the rows pin which of several faults is reported. Among faults in
// different options the option list's order decides, not the command line's: with "--print=abc -o
// a -o b" the repeated --output is named although --print went wrong first. A group of short
// letters is read left to right, so "-fo x" sets force and gives x to output, while in "-of" the f
// is already output's value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTable,
    testing::Values(
        // An option's value is the next argument, whatever it looks like.
        ParseCase{"value looks like an option", {"-o", "--help"}, "run", "output=--help"},
        ParseCase{"value is a dash", {"-o", "-"}, "run", "output=-"},
        ParseCase{"value joined to the letter", {"-ox.bin", "-o-"}, "--output is given more than once"},
        ParseCase{"value after equals", {"--output=x.bin"}, "run", "output=x.bin"},
        // An empty value names no file, whichever way it is given.
        ParseCase{
            "empty after equals", {"--output=", "1", "2", "3"}, "--output needs a FILE ('' given)"},
        ParseCase{"empty next argument", {"-o", "", "1", "2", "3"}, "--output needs a FILE ('' given)"},
        ParseCase{"empty file to read", {"--read="}, "--read needs a FILE ('' given)"},
        ParseCase{"flag then option in one", {"-fo", "x"}, "run", "output=x force=1"},
        ParseCase{"option then its value in one", {"-of"}, "run", "output=f"},
        // As with getopt: what follows a short option's letter is its value.
        ParseCase{"equals after a short option", {"-o=x.bin"}, "run", "output==x.bin"},
        ParseCase{"flag letters go on as options", {"-f=1"}, "unknown option '-=1'"},
        ParseCase{"missing value at the end", {"1", "-o"}, "--output needs a FILE"},
        ParseCase{"given twice outweighs missing",
                  {"--read", "a", "--read", "b", "-o"},
                  "--read is given more than once"},
        ParseCase{"flag twice outweighs missing",
                  {"--print", "--print", "-o"},
                  "--print is given more than once"},
        // What counts as a value rather than an option.
        ParseCase{"negative numbers", {"-5", "-0", "-5x"}, "run", "MIN=-5 MED=-0 MAX=-5x"},
        ParseCase{"three dashes", {"---x", "-", "-!"}, "run", "MIN=---x MED=- MAX=-!"},
        ParseCase{"long name of a positional", {"--MIN"}, "unknown option '--MIN'"},
        ParseCase{
            "options end at two dashes", {"--", "-f", "--read", "x"}, "run", "MIN=-f MED=--read MAX=x"},
        ParseCase{"the extra after two dashes is named",
                  {"--", "1", "2", "3", "4"},
                  "unexpected argument '4'"},
        ParseCase{"after two dashes a dash is a value",
                  {"--", "1", "2", "3", "-4"},
                  "unexpected argument '-4'"},
        ParseCase{"two dashes alone are no fault", {"1", "--", "2", "-3"}, "run", "MIN=1 MED=2 MAX=-3"},
        ParseCase{"first extra is named", {"1", "2", "3", "4", "--bogus"}, "unexpected argument '4'"},
        // A flag takes no value at all, whatever it says, and is given once.
        ParseCase{"flag value false", {"--print=false"}, "--print takes no value ('false' given)"},
        ParseCase{"flag value no", {"--force=no"}, "--force takes no value ('no' given)"},
        ParseCase{"flag value one", {"--print=1"}, "--print takes no value ('1' given)"},
        ParseCase{"flag value count", {"--print=007"}, "--print takes no value ('007' given)"},
        ParseCase{"flag value letter", {"--force=t"}, "--force takes no value ('t' given)"},
        ParseCase{"flag value braces", {"--force={}"}, "--force takes no value ('{}' given)"},
        ParseCase{"flag value empty", {"--print="}, "--print takes no value ('' given)"},
        ParseCase{"flag value word", {"--print=enable"}, "--print takes no value ('enable' given)"},
        ParseCase{"first flag value named",
                  {"--print=yes", "--print=abc"},
                  "--print takes no value ('yes' given)"},
        ParseCase{"flags without values", {"--print", "-f"}, "run", "print=1 force=1"},
        ParseCase{"flag twice", {"--print", "--print"}, "--print is given more than once"},
        ParseCase{"flag twice in one", {"-ff"}, "--force is given more than once"},
        ParseCase{"help twice", {"-h", "--help"}, "--help is given more than once"},
        // Which outcome comes first.
        ParseCase{"version before unknown", {"--bogus", "--version"}, "version"},
        ParseCase{"version before help", {"--help", "--version"}, "version"},
        ParseCase{"version with a value", {"--version=0", "1"}, "--version takes no value ('0' given)"},
        ParseCase{
            "help with a value", {"--help=false", "--bogus"}, "--help takes no value ('false' given)"},
        ParseCase{"help after a bad flag value",
                  {"--print=abc", "--help"},
                  "--print takes no value ('abc' given)"},
        ParseCase{"help after an option twice",
                  {"-o", "a", "-o", "b", "-h"},
                  "--output is given more than once"},
        ParseCase{"help before exclusions", {"--read", "x", "-f", "-hx"}, "help"},
        ParseCase{"earlier option's fault first",
                  {"--print=abc", "-o", "a", "-o", "b"},
                  "--output is given more than once"},
        ParseCase{"exclusion named from the earlier option",
                  {"--read", "x", "--print", "-o", "y"},
                  "--output and --read cannot be used together"},
        ParseCase{"exclusion before extras",
                  {"--read", "x", "-f", "--bogus"},
                  "--force and --read cannot be used together"}),
    RowName<ParseCase>);

// A message, the width to break it at and the exact text expected back, final newline and indents
// included.
struct WrapCase {
    const char* name;
    std::string message;
    // Counted in characters. It is a goal rather than a hard limit, since a word longer than this
    // is left whole.
    std::size_t width;
    std::string lines;
};

void PrintTo(const WrapCase& c, std::ostream* out)
{
    *out << c.name;
}

class WrappedMessageTable : public testing::TestWithParam<WrapCase> {};

TEST_P(WrappedMessageTable, BreaksOnlyAtSingleSpaces)
{
    EXPECT_EQ(cli::WrappedMessage(GetParam().message, GetParam().width), GetParam().lines);
}

// At width 8, "aaa bbb" has 7 characters and adding "ccc" would make 11, so the line breaks there;
// the next line, "  ccc dd", fills 8 with its two-blank indent. In "a  b c" the double blank is no
// place to break, so the first line runs to 4 characters at width 3. The Cyrillic row has 7
// characters but 13 UTF-8 bytes in its first line, so counting bytes would break it after the
// first word.
INSTANTIATE_TEST_SUITE_P(
    Messages, WrappedMessageTable,
    testing::Values(WrapCase{"fits exactly", "aaa bbb", 7, "aaa bbb\n"},
                    WrapCase{"breaks where the line is full", "aaa bbb ccc dd", 8,
                             "aaa bbb\n  ccc dd\n"},
                    WrapCase{"keeps a run of spaces", "a  b c", 3, "a  b\n  c\n"},
                    WrapCase{"long word stands whole", "ab cdefgh ij", 5, "ab\n  cdefgh\n  ij\n"},
                    WrapCase{"counts characters, not bytes", "жжж жжж ж", 7, "жжж жжж\n  ж\n"}),
    RowName<WrapCase>);

}  // namespace
