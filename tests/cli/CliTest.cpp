#include "support/RunProgram.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test_support::ReadBytes;
using test_support::RunProgram;

const fs::path kFile = "generated_eeprom.bin";

test_support::ProgramRun RunCli(const std::vector<std::string>& arguments)
{
    return RunProgram(TORMIK_EEPROM, arguments);
}

Bytes Image(std::uint8_t min, std::uint8_t med, std::uint8_t max)
{
    return {0x7F, 0x7F, 0x7F, min, med, max, 0x7F, 0x7F, 0x7F};
}

std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

struct Case {
    std::string label;
    std::vector<std::string> arguments;
    int exit_code;
    std::string out;           // expected standard output, exactly
    std::string err;           // expected in standard error
    std::string file = "";     // the file that must hold `bytes`
    Bytes bytes = {};

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }
};

class CliTable : public testing::TestWithParam<Case> {
protected:
    test_support::TempDirectory directory_;
};

TEST_P(CliTable, RunsAsAUserWouldRunIt)
{
    const Case& c = GetParam();
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.err.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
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
        Case{"prints", {"--print", "0", "50", "100"}, 0, "7F 7F 7F 00 80 FF 7F 7F 7F\n", "",
             kFile, Image(0x00, 0x80, 0xFF)},
        Case{"output file", {"-o", "out.bin", "100", "50", "0"}, 0, "", "", "out.bin",
             Image(0xFF, 0x80, 0x00)},
        Case{"standard output", {"-o", "-", "1", "2", "99"}, 0, AsText(Image(0x03, 0x05, 0xFC)),
             ""},
        Case{"negative is a value", {"-5", "0", "0"}, 2, "", "MIN: '-5' is out of range 0 to 100"},
        Case{"above 100", {"0", "0", "101"}, 2, "", "MAX: '101' is out of range 0 to 100"},
        Case{"not a number", {"0", "5 ", "0"}, 2, "", "MED: '5 ' is not a valid integer value"},
        Case{"empty", {"", "0", "0"}, 2, "", "MIN: '' is not a valid integer value"},
        Case{"overflow", {"0", "0", "2147483648"}, 2, "",
             "'2147483648' is not a valid integer value"},
        Case{"too few", {"1", "2"}, 2, "", "MAX is required"},
        Case{"too many", {"1", "2", "3", "4"}, 2, "", "4"},
        Case{"unknown option", {"--frobnicate", "1", "2", "3"}, 2, "", "--frobnicate"},
        Case{"print and standard output", {"--print", "-o", "-", "1", "2", "3"}, 2, "",
             "standard output"},
        Case{"directory in the way", {"-o", ".", "1", "2", "3"}, 1, "",
             "cannot write .: File access denied"},
        Case{"full disk", {"-o", "/dev/full", "1", "2", "3"}, 1, "",
             "cannot write /dev/full: I/O error 28"},
        Case{"missing folder", {"-o", "no/such/file.bin", "1", "2", "3"}, 1, "",
             "The specified path was not found"}));

TEST(Cli, HelpAndVersion)
{
    test_support::TempDirectory directory;
    const auto help = RunCli({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("Usage: tormik-eeprom [OPTIONS] MIN MED MAX"), std::string::npos);
    EXPECT_NE(help.out.find("-o,--output FILE"), std::string::npos);
    const auto version = RunCli({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "tormik-eeprom 1.0.0.0\n");
    EXPECT_FALSE(fs::exists(kFile));
}

TEST(Cli, AFailedWriteToStandardOutputIsNoSuccess)
{
    test_support::TempDirectory directory;
    const auto run = RunProgram(TORMIK_EEPROM, {"-o", "-", "1", "2", "3"}, "/dev/full");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "tormik-eeprom: cannot write standard output: I/O error 28\n");
    const auto printed = RunProgram(TORMIK_EEPROM, {"--print", "1", "2", "3"}, "/dev/full");
    EXPECT_EQ(printed.exit_code, 1);
}

TEST(Cli, ADirectoryNamedLikeTheFileIsRefused)
{
    test_support::TempDirectory directory;
    fs::create_directory(kFile);
    const auto run = RunCli({"1", "2", "3"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "tormik-eeprom: cannot write generated_eeprom.bin: File access denied\n");
}

}  // namespace
