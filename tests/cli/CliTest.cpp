#include "support/RunProgram.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test_support::ReadBytes;
using test_support::RunProgram;

const fs::path kFile = "generated_eeprom.bin";

// The program under test: the Linux executable, or the Windows one under
// Wine. Cases that need what only POSIX has (/dev/full, FIFOs, prlimit, a
// pseudo-terminal) or only Windows has (NUL) are marked so.
constexpr bool kOnWindows = TORMIK_EEPROM_ON_WINDOWS;
enum class Only { Both, Posix, Windows };

bool RunsHere(Only only)
{
    return only == Only::Both || (only == Only::Windows) == kOnWindows;
}

#define SKIP_UNLESS_RUNS_HERE(only) \
    if (!RunsHere(only)) GTEST_SKIP() << ((only) == Only::Posix ? "POSIX only" : "Windows only")

// The words that start the program, before its arguments.
std::vector<std::string> Command()
{
    return TORMIK_EEPROM_COMMAND;
}

// Runs the program in the current directory, its standard output captured
// or sent to `out_path`, its standard input from `in_path`.
test_support::ProgramRun RunCli(const std::vector<std::string>& arguments,
                                const std::string& out_path = test_support::kCapture,
                                const std::string& in_path = "/dev/null")
{
    std::vector<std::string> words = Command();
    const std::string program = words.front();
    words.erase(words.begin());
    words.insert(words.end(), arguments.begin(), arguments.end());
    return RunProgram(program, words, out_path, in_path);
}

// Runs a shell script in which "$@" starts the program.
test_support::ProgramRun RunBash(const std::string& script)
{
    std::vector<std::string> arguments{"-c", script, "bash"};
    for (const std::string& word : Command()) arguments.push_back(word);
    return RunProgram("/bin/bash", arguments);
}

Bytes Image(std::uint8_t min, std::uint8_t med, std::uint8_t max)
{
    return {0x7F, 0x7F, 0x7F, min, med, max, 0x7F, 0x7F, 0x7F};
}

std::string AsText(const Bytes& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The columns a line takes on a console: one for each UTF-8 character.
std::size_t Columns(const std::string& line)
{
    std::size_t columns = 0;
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

// Every line fits an 80-column console with one column spare, so that a
// full line does not wrap; only a word longer than a line (a long value
// echoed) is shown whole on a line of its own.
void ExpectFitsAConsole(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (Columns(line) <= 79) continue;
        const std::size_t start = line.find_first_not_of(' ');
        EXPECT_EQ(line.find(' ', start), std::string::npos) << "too wide: " << line;
    }
}

// A message with its wrapping undone: each continuation line, indented by
// two spaces, joined to the line before.
std::string Unwrapped(std::string message)
{
    for (std::size_t at; (at = message.find("\n  ")) != std::string::npos;) message.replace(at, 3, " ");
    return message;
}

std::string Repeated(const std::string& text, std::size_t times)
{
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// The help as an 80-column console shows it: every paragraph wrapped, each
// option's text in its column, what an option excludes on a line of its own.
const std::string kHelp =
    "Writes the nine-byte EEPROM image of a PWM brightness regulator from three\n"
    "brightness levels in percent (0 to 100): 7F 7F 7F MIN MED MAX 7F 7F 7F. With\n"
    "--read, says what such an image holds instead, for instance one read from\n"
    "the chip:\n"
    "  avrdude -c usbasp -p t13 -U eeprom:r:-:r | tormik-eeprom --read -\n"
    "\n"
    "Usage: tormik-eeprom [OPTIONS] MIN MED MAX\n"
    "       tormik-eeprom --read FILE\n"
    "\n"
    "Positionals:\n"
    "  MIN PERCENT                 minimum brightness, %\n"
    "  MED PERCENT                 medium brightness, %\n"
    "  MAX PERCENT                 maximum brightness, %\n"
    "\n"
    "Options:\n"
    "  -h,--help                   print this help and exit\n"
    "  -o,--output FILE            write the image to FILE instead of\n"
    "                              generated_eeprom.bin; - for standard output\n"
    "                              Excludes: --read\n"
    "  --print                     also print the image as hex bytes on\n"
    "                              standard output\n"
    "                              Excludes: --read\n"
    "  -f,--force                  with -o -, write to standard output even when it\n"
    "                              is a terminal\n"
    "                              Excludes: --read\n"
    "  --read FILE                 read an image from FILE (- for standard input)\n"
    "                              and say what it holds; nothing is written\n"
    "                              Excludes: --output --print --force\n"
    "  --version                   print the program's version and exit\n"
    "\n"
    "Each option may be given once. A flag (-h, --print, -f, --version) takes no\n"
    "value: leave it out rather than give it as --print=no.\n"
    "\n"
    "Exit codes: 0 done; 1 the file could not be written, or the input of --read\n"
    "could not be read; 2 bad usage or a value that is not a percentage from 0 to\n"
    "100 (nothing is written); 3 the input of --read is not such an image; 4\n"
    "standard output failed for --print (the file was written), the report of\n"
    "--read, --help or --version.\n";

// A message past 400 characters as the window's box shows it: 200 from its
// start, "…", 200 from its end.
const std::string kSevens = Repeated("7", 1000);
const std::string kSevensShown =
    "MAX: '" + Repeated("7", 194) + "\u2026" + Repeated("7", 170) + "' is not a valid integer value\n";
const std::string kCyrillic = Repeated("ж", 1000);
const std::string kCyrillicShown =
    "MIN: '" + Repeated("ж", 194) + "\u2026" + Repeated("ж", 170) + "' is not a valid integer value\n";
// Cut before escaping: the controls kept on either side are escaped whole.
const std::string kEscapes = Repeated("\x1B", 500);
const std::string kEscapesShown = "MIN: '" + Repeated("\\x1B", 194) + "\u2026" +
                                  Repeated("\\x1B", 170) + "' is not a valid integer value\n";
const std::string kLongOption = "--" + Repeated("xж", 300);
const std::string kLongOptionShown = "unknown option '--" + Repeated("xж", 91) + "\u2026" +
                                     Repeated("жx", 86) + "ж'; see tormik-eeprom --help\n";

struct Case {
    std::string label;
    std::vector<std::string> arguments;
    int exit_code;
    std::string out;        // expected standard output, exactly
    std::string err;        // expected in standard error
    std::string file = "";  // the file that must hold `bytes`
    Bytes bytes = {};
    Only only = Only::Both;

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }
};

template <typename Row>
Row PosixOnly(Row row)
{
    row.only = Only::Posix;
    return row;
}

template <typename Row>
Row WindowsOnly(Row row)
{
    row.only = Only::Windows;
    return row;
}

class CliTable : public testing::TestWithParam<Case> {
protected:
    test_support::TempDirectory directory_;
};

TEST_P(CliTable, RunsAsAUserWouldRunIt)
{
    const Case& c = GetParam();
    SKIP_UNLESS_RUNS_HERE(c.only);
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.err.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(Unwrapped(run.err).find(c.err), std::string::npos) << run.err;
    ExpectFitsAConsole(run.err);
    // Every message names the program, and no echoed control reaches the terminal.
    if (!run.err.empty()) {
        EXPECT_EQ(run.err.rfind("tormik-eeprom: ", 0), 0u) << run.err;
    }
    // The argument library's own texts never reach the user.
    for (const char* raw :
         {"At Most", "At least", "Could not convert", " excludes ", " required ", "Expected exactly"})
        EXPECT_EQ(run.err.find(raw), std::string::npos) << run.err;
    for (const std::string control : {"\x1B", "\x7F", "\xC2\x9B", "\xE2\x80\xAE", "\xE2\x81\xA6"})
        EXPECT_EQ(run.err.find(control), std::string::npos) << run.err;
    if (c.file.empty()) {
        EXPECT_FALSE(fs::exists(kFile));  // nothing written on refusal
    } else {
        EXPECT_EQ(ReadBytes(c.file), c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CliTable,
    testing::Values(
        Case{"writes", {"0", "50", "100"}, 0, "", "", kFile, Image(0x00, 0x80, 0xFF)},
        Case{"halves to even", {"30", "70", "90"}, 0, "", "", kFile, Image(0x4C, 0xB2, 0xE6)},
        Case{"conversion forms", {"007", "$64", "+x14"}, 0, "", "", kFile, Image(0x12, 0xFF, 0x33)},
        Case{"prints",
             {"--print", "0", "50", "100"},
             0,
             "7F 7F 7F 00 80 FF 7F 7F 7F\n",
             "",
             kFile,
             Image(0x00, 0x80, 0xFF)},
        Case{"output file",
             {"-o", "out.bin", "100", "50", "0"},
             0,
             "",
             "",
             "out.bin",
             Image(0xFF, 0x80, 0x00)},
        Case{"standard output", {"-o", "-", "1", "2", "99"}, 0, AsText(Image(0x03, 0x05, 0xFC)), ""},
        // A line feed byte (4 % gives 0x0A) stays one byte: no text mode.
        Case{"line feed to standard output",
             {"-o", "-", "4", "4", "4"},
             0,
             AsText(Image(0x0A, 0x0A, 0x0A)),
             ""},
        Case{"Cyrillic file name",
             {"-o", "образ.bin", "1", "2", "3"},
             0,
             "",
             "",
             "образ.bin",
             Image(0x03, 0x05, 0x08)},
        // "/read" is a value on Windows too, not the option --read.
        Case{"slash is no option", {"/read", "x"}, 2, "", "MAX is required"},
        WindowsOnly(Case{"NUL device", {"-o", "NUL", "1", "2", "3"}, 0, "", ""}),
        Case{"negative is a value", {"-5", "0", "0"}, 2, "", "MIN: '-5' is out of range 0 to 100"},
        Case{"above 100", {"0", "0", "101"}, 2, "", "MAX: '101' is out of range 0 to 100"},
        Case{"not a number", {"0", "5 ", "0"}, 2, "", "MED: '5 ' is not a valid integer value"},
        Case{"empty", {"", "0", "0"}, 2, "", "MIN: '' is not a valid integer value"},
        Case{"overflow", {"0", "0", "2147483648"}, 2, "", "'2147483648' is not a valid integer value"},
        Case{"too few", {"1", "2"}, 2, "", "MAX is required"},
        Case{"none", {}, 2, "", "MIN is required"},
        Case{"too many", {"1", "2", "3", "4"}, 2, "", "unexpected argument '4'"},
        Case{"unknown option",
             {"--frobnicate", "1", "2", "3"},
             2,
             "",
             "tormik-eeprom: unknown option '--frobnicate'"},
        // Mistyped options alone are named before any missing value.
        Case{"short option typo", {"-V"}, 2, "", "tormik-eeprom: unknown option '-V'"},
        Case{"long option typo", {"--vers"}, 2, "", "tormik-eeprom: unknown option '--vers'"},
        Case{"option without its value",
             {"1", "2", "3", "-o"},
             2,
             "",
             "tormik-eeprom: --output needs a FILE; see tormik-eeprom --help\n"},
        Case{"read without its file",
             {"--read"},
             2,
             "",
             "tormik-eeprom: --read needs a FILE; see tormik-eeprom --help\n"},
        Case{"output twice",
             {"-o", "a.bin", "--output", "b.bin", "1", "2", "3"},
             2,
             "",
             "tormik-eeprom: --output is given more than once; see tormik-eeprom --help\n"},
        Case{"read twice",
             {"--read", "x", "--read", "y"},
             2,
             "",
             "tormik-eeprom: --read is given more than once; see tormik-eeprom --help\n"},
        Case{"flag with a value",
             {"--print=abc", "1", "2", "3"},
             2,
             "",
             "tormik-eeprom: --print takes no value ('abc' given); see tormik-eeprom --help\n"},
        Case{"flag with a false value",
             {"--print=no", "1", "2", "3"},
             2,
             "",
             "tormik-eeprom: --print takes no value ('no' given); see tormik-eeprom --help\n"},
        Case{"help with a false value",
             {"--help=false"},
             2,
             "",
             "tormik-eeprom: --help takes no value ('false' given); see tormik-eeprom --help\n"},
        Case{"flag twice",
             {"--print", "--print", "1", "2", "3"},
             2,
             "",
             "tormik-eeprom: --print is given more than once; see tormik-eeprom --help\n"},
        Case{"empty output after equals",
             {"--output=", "1", "2", "3"},
             2,
             "",
             "tormik-eeprom: --output needs a FILE ('' given); see tormik-eeprom --help\n"},
        Case{"empty output name",
             {"-o", "", "1", "2", "3"},
             2,
             "",
             "tormik-eeprom: --output needs a FILE ('' given); see tormik-eeprom --help\n"},
        Case{"version with a value",
             {"--version=x"},
             2,
             "",
             "tormik-eeprom: --version takes no value ('x' given); see tormik-eeprom --help\n"},
        Case{"read with values", {"--read", "x", "1", "2", "3"}, 2, "", "--read takes no percentages"},
        Case{"read with an output",
             {"--read", "x", "-o", "y"},
             2,
             "",
             "tormik-eeprom: --output and --read cannot be used together; "
             "see tormik-eeprom --help\n"},
        Case{"read with print",
             {"--print", "--read", "x"},
             2,
             "",
             "tormik-eeprom: --print and --read cannot be used together"},
        Case{"read with force",
             {"--read", "x", "-f"},
             2,
             "",
             "tormik-eeprom: --force and --read cannot be used together"},
        // The help as Windows programs give it too; on POSIX "/?" and "/h" are paths.
        Case{"help", {"--help"}, 0, kHelp, ""}, Case{"short help", {"-h"}, 0, kHelp, ""},
        WindowsOnly(Case{"slash question mark", {"/?"}, 0, kHelp, ""}),
        WindowsOnly(Case{"slash question mark after values", {"1", "2", "/?"}, 0, kHelp, ""}),
        WindowsOnly(Case{"dash question mark", {"-?"}, 0, kHelp, ""}),
        WindowsOnly(Case{"slash h", {"/h"}, 0, kHelp, ""}),
        WindowsOnly(Case{"slash capital h", {"/H"}, 0, kHelp, ""}),
        WindowsOnly(Case{"slash help", {"/help"}, 0, kHelp, ""}),
        WindowsOnly(Case{"slash help in capitals after values", {"1", "2", "/HELP"}, 0, kHelp, ""}),
        PosixOnly(Case{"slash question mark is a value",
                       {"/?", "0", "0"},
                       2,
                       "",
                       "tormik-eeprom: MIN: '/?' is not a valid integer value\n"}),
        PosixOnly(Case{"slash h is a value",
                       {"/h", "0", "0"},
                       2,
                       "",
                       "tormik-eeprom: MIN: '/h' is not a valid integer value\n"}),
        // Long values shortened as the window shortens them, between characters.
        Case{"long value", {"0", "0", kSevens}, 2, "", "tormik-eeprom: " + kSevensShown},
        Case{"long Cyrillic value", {kCyrillic, "0", "0"}, 2, "", "tormik-eeprom: " + kCyrillicShown},
        Case{"long run of controls", {kEscapes, "0", "0"}, 2, "", "tormik-eeprom: " + kEscapesShown},
        Case{"long unknown option",
             {kLongOption, "1", "2", "3"},
             2,
             "",
             "tormik-eeprom: " + kLongOptionShown},
        // Echoed arguments show controls escaped: C0, DEL, C1, bidi controls, stray bytes.
        Case{"escape sequence",
             {"\x1B[2J\x1B]0;pwned\x07", "0", "0"},
             2,
             "",
             "MIN: '\\x1B[2J\\x1B]0;pwned\\x07' is not a valid integer value"},
        Case{"delete", {"0", "1\x7F", "0"}, 2, "", "MED: '1\\x7F' is not"},
        Case{"C1 control",
             {"0",
              "\xC2\x9B"
              "31m",
              "0"},
             2,
             "",
             "MED: '\\u009B31m' is not"},
        // Windows arguments are UTF-16 and cannot carry a stray byte.
        PosixOnly(Case{"stray byte",
                       {"0",
                        "\x9B"
                        "31m",
                        "0"},
                       2,
                       "",
                       "MED: '\\x9B31m' is not"}),
        Case{"direction override",
             {"\xE2\x80\xAE"
              "abc",
              "0", "0"},
             2,
             "",
             "MIN: '\\u202Eabc' is not"},
        Case{"isolate",
             {"0", "0",
              "\xE2\x81\xA6"
              "1"},
             2,
             "",
             "MAX: '\\u20661' is not"},
        Case{"Cyrillic kept", {"0", "0", "пять"}, 2, "", "MAX: 'пять' is not a valid integer value"},
        PosixOnly(Case{"escaped file name",
                       {"-o", "no/\x1B[1m", "1", "2", "3"},
                       1,
                       "",
                       "cannot write no/\\x1B[1m: The specified path was not found"}),
        // Windows refuses control characters in a name before it looks for
        // the folder.
        WindowsOnly(Case{"escaped file name",
                         {"-o", "no/\x1B[1m", "1", "2", "3"},
                         1,
                         "",
                         "cannot write no/\\x1B[1m: I/O error 123: "}),
        Case{"print and standard output",
             {"--print", "-o", "-", "1", "2", "3"},
             2,
             "",
             "standard output"},
        Case{"directory in the way",
             {"-o", ".", "1", "2", "3"},
             1,
             "",
             "cannot write .: File access denied"},
        PosixOnly(Case{"full disk",
                       {"-o", "/dev/full", "1", "2", "3"},
                       1,
                       "",
                       "cannot write /dev/full: I/O error 28: No space left on device\n"}),
        Case{"missing folder",
             {"-o", "no/such/file.bin", "1", "2", "3"},
             1,
             "",
             "The specified path was not found"}));

// The bytes cut or filled up to `size`.
Bytes Followed(Bytes bytes, std::size_t size, std::uint8_t filling)
{
    bytes.resize(size, filling);
    return bytes;
}

std::string Report(const std::string& name, const std::string& lines)
{
    return name + ": EEPROM image of a brightness regulator\n" + lines;
}

const std::string kNotAnImage =
    "tormik-eeprom: dump.bin: not an EEPROM image of a brightness regulator: ";

struct ReadCase {
    std::string label;
    std::optional<Bytes> dump;  // written to dump.bin first
    std::vector<std::string> arguments;
    int exit_code;
    std::string out;  // exactly
    std::string err;  // exactly
    Only only = Only::Both;

    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }
};

class CliRead : public testing::TestWithParam<ReadCase> {
protected:
    test_support::TempDirectory directory_;
};

TEST_P(CliRead, SaysWhatTheInputHolds)
{
    const ReadCase& c = GetParam();
    SKIP_UNLESS_RUNS_HERE(c.only);
    if (c.dump) test_support::WriteBytes("dump.bin", *c.dump);
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(Unwrapped(run.err), c.err);
    ExpectFitsAConsole(run.out);
    ExpectFitsAConsole(run.err);
    EXPECT_FALSE(fs::exists(kFile));  // nothing written in read mode
    if (c.dump) {
        EXPECT_EQ(ReadBytes("dump.bin"), *c.dump);
    }
}

const std::vector<std::string> kReadDump{"--read", "dump.bin"};

INSTANTIATE_TEST_SUITE_P(
    Inputs, CliRead,
    testing::Values(
        ReadCase{"0 50 100", Image(0x00, 0x80, 0xFF), kReadDump, 0,
                 Report("dump.bin",
                        "  minimum    0 %  (level 0x00)\n"
                        "  medium    50 %  (level 0x80)\n"
                        "  maximum  100 %  (level 0xFF)\n"),
                 ""},
        ReadCase{"halves to even", Image(0x4C, 0xB2, 0xE6), kReadDump, 0,
                 Report("dump.bin",
                        "  minimum   30 %  (level 0x4C)\n"
                        "  medium    70 %  (level 0xB2)\n"
                        "  maximum   90 %  (level 0xE6)\n"),
                 ""},
        ReadCase{"all zero", Image(0x00, 0x00, 0x00), kReadDump, 0,
                 Report("dump.bin",
                        "  minimum    0 %  (level 0x00)\n"
                        "  medium     0 %  (level 0x00)\n"
                        "  maximum    0 %  (level 0x00)\n"),
                 ""},
        ReadCase{"minimum above maximum", Image(0xFF, 0x80, 0x00), kReadDump, 0,
                 Report("dump.bin",
                        "  minimum  100 %  (level 0xFF)\n"
                        "  medium    50 %  (level 0x80)\n"
                        "  maximum    0 %  (level 0x00)\n"),
                 ""},
        ReadCase{"levels no percentage gives", Image(0x04, 0x01, 0xFE), kReadDump, 0,
                 Report("dump.bin",
                        "  minimum    - %  (level 0x04, between 1 % (0x03) and 2 % (0x05))\n"
                        "  medium     - %  (level 0x01, between 0 % (0x00) and 1 % (0x03))\n"
                        "  maximum    - %  (level 0xFE, between 99 % (0xFC) and 100 % (0xFF))\n"),
                 ""},
        ReadCase{"erased after the image", Followed(Image(0x03, 0x05, 0xFC), 64, 0xFF), kReadDump, 0,
                 Report("dump.bin",
                        "  minimum    1 %  (level 0x03)\n"
                        "  medium     2 %  (level 0x05)\n"
                        "  maximum   99 %  (level 0xFC)\n"
                        "  followed by 55 bytes, all erased (0xFF)\n"),
                 ""},
        ReadCase{"data after the image",
                 [] {
                     Bytes dump = Followed(Image(0x03, 0x05, 0xFC), 64, 0xFF);
                     dump[40] = 0x00;
                     return dump;
                 }(),
                 kReadDump, 0,
                 Report("dump.bin",
                        "  minimum    1 %  (level 0x03)\n"
                        "  medium     2 %  (level 0x05)\n"
                        "  maximum   99 %  (level 0xFC)\n"
                        "  followed by 55 bytes, not all erased: other data than 0xFF\n"),
                 ""},
        ReadCase{"empty", Bytes{}, kReadDump, 3, "",
                 kNotAnImage + "too short: 0 bytes, an image has 9 bytes\n"},
        ReadCase{"eight bytes", Followed(Image(0, 0, 0), 8, 0), kReadDump, 3, "",
                 kNotAnImage + "too short: 8 bytes, an image has 9 bytes\n"},
        ReadCase{"wrong filler at 0", Bytes{0x00, 0x7F, 0x7F, 0, 0, 0, 0x7F, 0x7F, 0x7F}, kReadDump, 3,
                 "", kNotAnImage + "offset 0 holds 0x00 where the filler byte 0x7F belongs\n"},
        ReadCase{"wrong filler at 8", Followed(Bytes{0x7F, 0x7F, 0x7F, 0, 0, 0, 0x7F, 0x7F}, 64, 0xFF),
                 kReadDump, 3, "",
                 kNotAnImage + "offset 8 holds 0xFF where the filler byte 0x7F belongs\n"},
        ReadCase{"missing file", std::nullopt, kReadDump, 1, "",
                 "tormik-eeprom: cannot read dump.bin: The specified file was not found\n"},
        ReadCase{"a directory",
                 std::nullopt,
                 {"--read", "."},
                 1,
                 "",
                 "tormik-eeprom: cannot read .: File access denied\n"},
        PosixOnly(ReadCase{"escaped name",
                           std::nullopt,
                           {"--read", "\x1B[1m"},
                           1,
                           "",
                           "tormik-eeprom: cannot read \\x1B[1m: The specified file was not found\n"}),
        // Wine's words for the system's code 123; Windows has its own.
        WindowsOnly(ReadCase{"escaped name",
                             std::nullopt,
                             {"--read", "\x1B[1m"},
                             1,
                             "",
                             "tormik-eeprom: cannot read \\x1B[1m: I/O error 123: Invalid name\n"})));

// Standard input, as from avrdude's -U eeprom:r:-:r through a pipe.
TEST(Cli, ReadsStandardInput)
{
    test_support::TempDirectory directory;
    test_support::WriteBytes("dump.bin", Followed(Image(0x4C, 0x80, 0xFF), 64, 0xFF));
    const std::string report = Report("standard input",
                                      "  minimum   30 %  (level 0x4C)\n"
                                      "  medium    50 %  (level 0x80)\n"
                                      "  maximum  100 %  (level 0xFF)\n"
                                      "  followed by 55 bytes, all erased (0xFF)\n");
    const auto run = RunCli({"--read", "-"}, test_support::kCapture, "dump.bin");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, report);
    const auto piped = RunBash(R"(cat dump.bin | "$@" --read -)");
    EXPECT_EQ(piped.exit_code, 0) << piped.err;
    EXPECT_EQ(piped.out, report);
    const auto empty = RunCli({"--read", "-"});  // /dev/null
    EXPECT_EQ(empty.exit_code, 3);
    EXPECT_EQ(Unwrapped(empty.err),
              "tormik-eeprom: standard input: not an EEPROM image of a brightness "
              "regulator: too short: 0 bytes, an image has 9 bytes\n");
    EXPECT_FALSE(fs::exists(kFile));
}

// An endless input is answered as soon as its bytes decide it: at its first
// byte where that rules an image out, else past the largest EEPROM, beyond
// which nothing is read. The pipes' writers end when the program has gone.
TEST(Cli, AnEndlessInputIsDecidedWithoutReadingItToItsEnd)
{
    test_support::TempDirectory directory;
    const std::string zeros =
        "not an EEPROM image of a brightness regulator: "
        "offset 0 holds 0x00 where the filler byte 0x7F belongs\n";
    const auto device = RunCli({"--read", "-"}, test_support::kCapture, "/dev/zero");
    EXPECT_EQ(device.exit_code, 3);
    EXPECT_EQ(Unwrapped(device.err), "tormik-eeprom: standard input: " + zeros);
    const auto named = RunCli({"--read", "/dev/zero"});
    EXPECT_EQ(named.exit_code, 3);
    EXPECT_EQ(Unwrapped(named.err), "tormik-eeprom: /dev/zero: " + zeros);
    const auto piped = RunBash(R"(yes | "$@" --read -)");
    EXPECT_EQ(piped.exit_code, 3);
    EXPECT_EQ(Unwrapped(piped.err),
              "tormik-eeprom: standard input: not an EEPROM image of a brightness "
              "regulator: offset 0 holds 0x79 where the filler byte 0x7F belongs\n");
    const auto after_an_image = RunBash(
        R"({ printf '\177\177\177\0\200\377\177\177\177'; tr '\0' '\377' </dev/zero; } | "$@" --read -)");
    EXPECT_EQ(after_an_image.exit_code, 3);
    EXPECT_EQ(after_an_image.out, "");
    EXPECT_EQ(Unwrapped(after_an_image.err),
              "tormik-eeprom: standard input: not an EEPROM image of a brightness "
              "regulator: longer than 16 MiB (16777216 bytes), more than any EEPROM "
              "holds\n");
}

// A dump as large as the largest EEPROM is still reported whole; one byte
// more is refused, from a file as from a pipe.
TEST(Cli, ADumpLargerThanAnyEepromIsRefused)
{
    test_support::TempDirectory directory;
    constexpr std::uintmax_t kLargest = std::uintmax_t{16} << 20;
    test_support::WriteBytes("dump.bin", Image(0x00, 0x80, 0xFF));
    fs::resize_file("dump.bin", kLargest);
    const auto largest = RunCli({"--read", "dump.bin"});
    EXPECT_EQ(largest.exit_code, 0) << largest.err;
    EXPECT_EQ(largest.out, Report("dump.bin",
                                  "  minimum    0 %  (level 0x00)\n"
                                  "  medium    50 %  (level 0x80)\n"
                                  "  maximum  100 %  (level 0xFF)\n"
                                  "  followed by 16777207 bytes, not all erased: other "
                                  "data than 0xFF\n"));
    fs::resize_file("dump.bin", kLargest + 1);
    const std::string refusal =
        "not an EEPROM image of a brightness regulator: longer than 16 MiB "
        "(16777216 bytes), more than any EEPROM holds\n";
    const auto larger = RunCli({"--read", "dump.bin"});
    EXPECT_EQ(larger.exit_code, 3);
    EXPECT_EQ(larger.out, "");
    EXPECT_EQ(Unwrapped(larger.err), "tormik-eeprom: dump.bin: " + refusal);
    ExpectFitsAConsole(larger.err);
    const auto piped = RunBash(R"(cat dump.bin | "$@" --read -)");
    EXPECT_EQ(piped.exit_code, 3);
    EXPECT_EQ(Unwrapped(piped.err), "tormik-eeprom: standard input: " + refusal);
}

// A name in the system's own script, given and shown as it is.
TEST(Cli, ReadsAFileNamedInCyrillic)
{
    test_support::TempDirectory directory;
    test_support::WriteBytes("дамп.bin", Image(0x00, 0x80, 0xFF));
    const auto run = RunCli({"--read", "дамп.bin"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, Report("дамп.bin",
                              "  minimum    0 %  (level 0x00)\n"
                              "  medium    50 %  (level 0x80)\n"
                              "  maximum  100 %  (level 0xFF)\n"));
}

TEST(Cli, HelpAndVersion)
{
    test_support::TempDirectory directory;
    const auto help = RunCli({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    // The percentages are required, so not shown in brackets.
    EXPECT_NE(help.out.find("Usage: tormik-eeprom [OPTIONS] MIN MED MAX\n"), std::string::npos);
    for (const char* part : {"-o,--output FILE", "--read FILE", "-f,--force",
                             "eeprom:r:-:r | tormik-eeprom --read -", "Exit codes: 0 done; 1 "})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    const auto version = RunCli({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "tormik-eeprom 1.0.0.0\n");
    EXPECT_FALSE(fs::exists(kFile));
}

// However the help is worded, it fits an 80-column console (one column
// spare, so that a full line does not wrap) and leaves no word alone on a
// line but the headings.
TEST(Cli, HelpFitsAnEightyColumnConsole)
{
    test_support::TempDirectory directory;
    const auto help = RunCli({"--help"});
    ASSERT_EQ(help.exit_code, 0);
    std::istringstream lines(help.out);
    std::string before;
    for (std::string line; std::getline(lines, line); before = line) {
        EXPECT_LE(Columns(line), 79u) << line;
        std::istringstream words(line);
        std::vector<std::string> split{std::istream_iterator<std::string>(words), {}};
        // A heading ("Options:") follows an empty line.
        if (split.size() == 1) {
            EXPECT_TRUE(before.empty() && line.ends_with(':')) << "alone on its line: " << line;
        }
    }
}

TEST(Cli, AFailedWriteToStandardOutputIsNoSuccess)
{
    SKIP_UNLESS_RUNS_HERE(Only::Posix);  // /dev/full
    test_support::TempDirectory directory;
    const auto run = RunCli({"-o", "-", "1", "2", "3"}, "/dev/full");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(Unwrapped(run.err),
              "tormik-eeprom: cannot write standard output: I/O error 28: No space left on device\n");
}

// Text that cannot reach standard output has its own exit code, 4: for
// --print the file was written all the same.
TEST(Cli, AFailedTextOnStandardOutputHasItsOwnOutcome)
{
    SKIP_UNLESS_RUNS_HERE(Only::Posix);  // /dev/full
    test_support::TempDirectory directory;
    const std::string failed =
        "tormik-eeprom: cannot write standard output: I/O error 28: No space left on device\n";
    const auto printed = RunCli({"--print", "1", "2", "3"}, "/dev/full");
    EXPECT_EQ(printed.exit_code, 4);
    EXPECT_EQ(Unwrapped(printed.err), failed);
    EXPECT_EQ(ReadBytes(kFile), Image(0x03, 0x05, 0x08));
    fs::remove(kFile);
    for (const char* option : {"--help", "--version"}) {
        const auto run = RunCli({option}, "/dev/full");
        EXPECT_EQ(run.exit_code, 4) << option;
        EXPECT_EQ(Unwrapped(run.err), failed) << option;
    }
    test_support::WriteBytes("dump.bin", Image(0x00, 0x80, 0xFF));
    const auto unprinted = RunCli({"--read", "dump.bin"}, "/dev/full");
    EXPECT_EQ(unprinted.exit_code, 4);
    EXPECT_EQ(Unwrapped(unprinted.err), failed);
    EXPECT_FALSE(fs::exists(kFile));
}

// Standard output through a pipe, read on the other side byte for byte.
TEST(Cli, StandardOutputThroughAPipeIsByteForByte)
{
    test_support::TempDirectory directory;
    const auto piped =
        RunBash(R"(timeout 60 "$@" -o - 4 50 99 | cat > piped.bin; exit ${PIPESTATUS[0]})");
    EXPECT_EQ(piped.exit_code, 0) << piped.err;
    EXPECT_EQ(ReadBytes("piped.bin"), Image(0x0A, 0x80, 0xFC));
    EXPECT_FALSE(fs::exists(kFile));
}

// Outputs that cannot be positioned are written in order, as -o - is.
TEST(Cli, PipesAndFifosAreWrittenInOrder)
{
    SKIP_UNLESS_RUNS_HERE(Only::Posix);  // /dev/stdout, FIFOs
    test_support::TempDirectory directory;
    const auto piped =
        RunBash(R"(timeout 20 "$@" -o /dev/stdout 1 2 99 | cat > piped.bin; exit ${PIPESTATUS[0]})");
    EXPECT_EQ(piped.exit_code, 0) << piped.err;
    EXPECT_EQ(ReadBytes("piped.bin"), Image(0x03, 0x05, 0xFC));
    // The writer waits for the FIFO's reader, however late it comes; a
    // writer that did not would lose the image and leave cat waiting.
    const auto fifo = RunBash(R"(mkfifo fifo && { timeout 20 "$@" -o fifo 100 50 0 & sleep 0.2;
                                 timeout 20 cat fifo > fifo.bin; wait $!; })");
    EXPECT_EQ(fifo.exit_code, 0) << fifo.err;
    EXPECT_EQ(ReadBytes("fifo.bin"), Image(0xFF, 0x80, 0x00));
    EXPECT_FALSE(fs::exists(kFile));
}

// A file-size limit makes the write fail with its error instead of killing
// the program; the bytes below the limit stay, as with any failed write.
TEST(Cli, AFileSizeLimitIsAFailedWrite)
{
    SKIP_UNLESS_RUNS_HERE(Only::Posix);  // prlimit
    test_support::TempDirectory directory;
    // Standard error goes through a pipe, which the limit does not cut short.
    const auto run =
        RunBash(R"(prlimit --fsize=5 "$@" 1 2 3 2>&1 >/dev/null | cat; exit ${PIPESTATUS[0]})");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out,
              "tormik-eeprom: cannot write generated_eeprom.bin: I/O error 27: File too large\n");
    EXPECT_EQ(ReadBytes(kFile), Followed(Image(0x03, 0x05, 0x08), 5, 0));
}

// With standard error on a file under the same limit, the complaint cannot
// be written either: that too ends nothing, and the exit code still tells.
TEST(Cli, AFileSizeLimitOnStandardErrorLeavesTheExitCode)
{
    SKIP_UNLESS_RUNS_HERE(Only::Posix);  // prlimit
    test_support::TempDirectory directory;
    const auto run = RunBash(R"(prlimit --fsize=0 "$@" 1 2 3 2>err.txt)");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(fs::file_size("err.txt"), 0u);
    EXPECT_EQ(fs::file_size(kFile), 0u);
}

// A pseudo-terminal as standard output, its master end read by the test.
class Terminal {
public:
    Terminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        slave_ = ::ptsname(master_);
    }
    ~Terminal() { ::close(master_); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    const std::string& path() const { return slave_; }

    // What the program wrote to the terminal.
    std::string Received() const
    {
        std::string text;
        char buffer[256];
        pollfd ready{master_, POLLIN, 0};
        while (::poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN)) {
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    int master_;
    std::string slave_;
};

TEST(Cli, BinaryGoesToATerminalOnlyWhenForced)
{
    SKIP_UNLESS_RUNS_HERE(Only::Posix);  // a pseudo-terminal
    test_support::TempDirectory directory;
    Terminal terminal;
    const auto refused = RunCli({"-o", "-", "1", "2", "3"}, terminal.path());
    EXPECT_EQ(refused.exit_code, 2);
    // Wrapped to the console's width, the lines after the first indented.
    EXPECT_EQ(refused.err,
              "tormik-eeprom: not writing binary data to a terminal; redirect standard output\n"
              "  (tormik-eeprom -o - ... > FILE), or use -f (--force) to write it anyway\n");
    EXPECT_EQ(terminal.Received(), "");
    for (const char* force : {"-f", "--force"}) {
        const auto forced = RunCli({force, "-o", "-", "1", "2", "3"}, terminal.path());
        EXPECT_EQ(forced.exit_code, 0) << forced.err;
        EXPECT_EQ(terminal.Received(), AsText(Image(0x03, 0x05, 0x08))) << force;
    }
    // Text is no binary: --print still shows on a terminal.
    const auto printed = RunCli({"--print", "1", "2", "3"}, terminal.path());
    EXPECT_EQ(printed.exit_code, 0);
    EXPECT_NE(terminal.Received().find("7F 7F 7F 03 05 08 7F 7F 7F"), std::string::npos);
    EXPECT_FALSE(fs::exists("-"));
}

// A Unix path as Windows programs under Wine name it (drive Z: is the root).
std::string WindowsPath(std::string path)
{
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return "Z:" + path;
}

// A double-click gives the program a console of its own, which would close
// with it before a word could be read: there it says how it is used and
// waits for a key.
TEST(Cli, AConsoleOfItsOwnWaitsForAKey)
{
    SKIP_UNLESS_RUNS_HERE(Only::Windows);
    test_support::TempDirectory directory;
    std::vector<std::string> words = Command();
    const std::string program = WindowsPath(words.back());
    words.back() = TORMIK_DOUBLE_CLICK;
    words.push_back(program);
    const auto clicked = RunProgram(words.front(), {words.begin() + 1, words.end()});
    EXPECT_EQ(clicked.exit_code, 2) << clicked.err;
    for (const char* line :
         {"tormik-eeprom: MIN is required; see tormik-eeprom --help\n",
          "tormik-eeprom is a command-line program: open Command Prompt in its folder\n",
          "Press a key to close this window.\n"})
        EXPECT_NE(clicked.out.find(line), std::string::npos) << clicked.out;
}

// A console shared with a shell, and the one Wine gives a program started
// from a Unix terminal, which is its own but never shown, close with the
// program: nothing waits for a key there.
TEST(Cli, AnyOtherConsoleWaitsForNothing)
{
    SKIP_UNLESS_RUNS_HERE(Only::Windows);
    test_support::TempDirectory directory;
    for (const char* start : {R"("$@")", R"("$1" "$2" cmd /c "Z:${3//\//\\}")"}) {
        const auto run = RunBash(std::string("timeout 120 script -qec \"$(printf '%q ' ") + start +
                                 ") 1 2 3\" /dev/null");
        EXPECT_EQ(run.exit_code, 0) << start << run.out << run.err;
        EXPECT_EQ(run.out.find("Press a key"), std::string::npos) << start << run.out;
        EXPECT_EQ(ReadBytes(kFile), Image(0x03, 0x05, 0x08)) << start;
        fs::remove(kFile);
    }
}

TEST(Cli, ADirectoryNamedLikeTheFileIsRefused)
{
    test_support::TempDirectory directory;
    fs::create_directory(kFile);
    const auto run = RunCli({"1", "2", "3"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(Unwrapped(run.err),
              "tormik-eeprom: cannot write generated_eeprom.bin: File access denied\n");
}

}  // namespace
