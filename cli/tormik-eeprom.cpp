// tormik-eeprom MIN MED MAX: writes the regulator's nine-byte EEPROM image
// from three brightness percentages, as the window's save button does.
// tormik-eeprom --read FILE: says what an image read back from a chip holds.
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/HelpText.h"
#include "cli/InOrderFileSystem.h"
#include "cli/ProgramOptions.h"
#include "cli/ReadReport.h"
#include "cli/TerminalText.h"
#include "eeprom/DecodeEepromImage.h"
#include "eeprom/PercentToLevel.h"
#include "eeprom/SaveEepromImage.h"
#include "runtime/ConvertError.h"
#include "runtime/FileSizeLimit.h"
#include "runtime/InOutError.h"
#include "runtime/ShortenedText.h"
#include "runtime/StrToInt.h"
#include "runtime/SystemErrorText.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The exit codes, as --help and the manual page list them.
constexpr int kDone = 0;
constexpr int kNotWrittenOrRead = 1;  // the image's file, or the input of --read
constexpr int kBadUsage = 2;
constexpr int kNotAnImage = 3;
constexpr int kTextNotPrinted =
    4;  // --print (after the file was written), --read's report, --help, --version
const std::string kStandardStream = "-";

struct Level {
    std::string name;
    std::string text;
    bool given = false;  // tells a missing value from an empty one
};

struct Options {
    Level min;
    Level med;
    Level max;
    std::string output;
    std::optional<std::string> read;
    bool print = false;
    bool force = false;

    bool any_level() const { return min.given || med.given || max.given; }
};

const char* const kDescription =
    "Writes the nine-byte EEPROM image of a PWM brightness regulator from three brightness "
    "levels in percent (0 to 100): 7F 7F 7F MIN MED MAX 7F 7F 7F. With --read, says what such "
    "an image holds instead, for instance one read from the chip:\n"
    "  avrdude -c usbasp -p t13 -U eeprom:r:-:r | tormik-eeprom --read -";

// One rule for every option, so that a script's mistake is refused rather
// than read one way or another: "--help=false" would otherwise show help.
const char* const kOptionRule =
    "Each option may be given once. A flag (-h, --print, -f, --version) takes no "
    "value: leave it out rather than give it as --print=no.";

const char* const kExitCodes =
    "Exit codes: 0 done; 1 the file could not be written, or the input of --read could not "
    "be read; 2 bad usage or a value that is not a percentage from 0 to 100 (nothing is "
    "written); 3 the input of --read is not such an image; 4 standard output failed for "
    "--print (the file was written), the report of --read, --help or --version.";

// The value given, if any.
std::optional<std::string> Value(const cli::CommandLine& line, std::string_view name)
{
    const cli::Option& option = line.option(name);
    if (!option.given()) return std::nullopt;
    return option.values.front();
}

Level GivenLevel(const cli::CommandLine& line, const std::string& name)
{
    const std::optional<std::string> text = Value(line, name);
    return {name, text.value_or(""), text.has_value()};
}

Options GivenOptions(const cli::CommandLine& line)
{
    return {GivenLevel(line, "MIN"),     GivenLevel(line, "MED"),
            GivenLevel(line, "MAX"),     Value(line, "output").value_or(eeprom::EepromFileName),
            Value(line, "read"),         line.option("print").given(),
            line.option("force").given()};
}

// Every message names the program and shows its arguments escaped; a long
// one is shortened in its middle as the window's error box shortens it, and
// wrapped to the width of a console.
void Complain(const std::string& message)
{
    cli::WriteToStandardError(cli::WrappedMessage(
        "tormik-eeprom: " + cli::TerminalText(runtime::Shortened(message)), cli::HelpWidth));
}

// The failure's text, with the system's explanation where the text is only
// its number ("I/O error 28: No space left on device").
std::string FailureText(const runtime::InOutError& error)
{
    if (error.kind() != runtime::InOutError::Kind::Other) return error.what();
    return std::string(error.what()) + ": " + runtime::SystemErrorText(error.system_error());
}

std::string StreamName(const std::string& path, const char* stream)
{
    return path == kStandardStream ? stream : path;
}

// Prints a text on standard output; a failure is kTextNotPrinted.
int PrintText(const std::string& text)
{
    try {
        cli::WriteToStandardOutput(text);
    } catch (const runtime::InOutError& error) {
        Complain("cannot write standard output: " + FailureText(error));
        return kTextNotPrinted;
    }
    return kDone;
}

// Raised for what stops a write before anything is written; what() is the
// complaint.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The level of a value that is a percentage from 0 to 100; a Refusal for
// any other.
std::uint8_t CheckedLevel(const Level& level)
{
    std::int32_t percent = 0;
    try {
        percent = runtime::StrToInt(level.text);
    } catch (const runtime::ConvertError& error) {
        throw Refusal(level.name + ": " + error.what());
    }
    if (percent < 0 || percent > 100)
        throw Refusal(level.name + ": '" + level.text + "' is out of range 0 to 100");
    return eeprom::PercentToLevel(percent);
}

std::string HexLine(const eeprom::EepromImage& image)
{
    std::string line;
    char byte[4];
    for (const std::uint8_t b : image) {
        std::snprintf(byte, sizeof byte, "%02X", b);
        if (!line.empty()) line += ' ';
        line += byte;
    }
    return line + '\n';
}

// Parses the arguments into `line`; an outcome where the run ends here.
std::optional<int> Parse(cli::CommandLine& line, int argc, char** argv)
{
    const std::vector<std::string> arguments = cli::Arguments(argc, argv);
    const auto help = [&line] {
        return PrintText(
            line.Help(kDescription, {"--read FILE"}, std::string(kOptionRule) + "\n\n" + kExitCodes));
    };
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (cli::AsksForHelp(arguments[i])) return help();
    }
    try {
        // The program's name is none of them (and absent where the caller gave none).
        const cli::Request request = line.Parse(
            {arguments.begin() + std::min<std::size_t>(arguments.size(), 1), arguments.end()});
        if (request == cli::Request::Help) return help();
        if (request == cli::Request::Version)
            return PrintText(std::string("tormik-eeprom ") + TORMIK_VERSION + "\n");
        return std::nullopt;
    } catch (const cli::UsageError& error) {
        Complain(std::string(error.what()) + "; see tormik-eeprom --help");
        return kBadUsage;
    }
}

int Read(const std::string& path)
{
    const std::string name = StreamName(path, "standard input");
    eeprom::EepromDump dump;
    try {
        cli::ReadInput(path, dump.wanted(), [&dump](std::span<const std::uint8_t> bytes) {
            dump.Append(bytes);
            return dump.wanted();
        });
    } catch (const runtime::InOutError& error) {
        Complain("cannot read " + name + ": " + FailureText(error));
        return kNotWrittenOrRead;
    }
    try {
        const eeprom::DecodedEepromImage image = eeprom::DecodeEepromImage(dump);
        return PrintText(cli::ReadReport(cli::TerminalText(name), dump, image));
    } catch (const eeprom::NotAnEepromImage& error) {
        Complain(name + ": not an EEPROM image of a brightness regulator: " + error.what());
        return kNotAnImage;
    }
}

// The image the percentages give, each converted once; a Refusal where
// nothing may be written.
eeprom::EepromImage CheckedImage(const Options& options)
{
    for (const Level* level : {&options.min, &options.med, &options.max}) {
        if (!level->given) throw Refusal(level->name + " is required; see tormik-eeprom --help");
    }
    // One at a time, so that the first bad value is the one named.
    const std::uint8_t min = CheckedLevel(options.min);
    const std::uint8_t med = CheckedLevel(options.med);
    const std::uint8_t max = CheckedLevel(options.max);
    if (options.print && options.output == kStandardStream)
        throw Refusal("--print and -o - would both write to standard output");
    if (options.output == kStandardStream && !options.force && cli::StandardOutputIsTerminal())
        throw Refusal(
            "not writing binary data to a terminal; redirect standard output "
            "(tormik-eeprom -o - ... > FILE), or use -f (--force) to write it anyway");
    return eeprom::BuildEepromImage(min, med, max);
}

int Write(const Options& options)
{
    eeprom::EepromImage image;
    try {
        image = CheckedImage(options);
    } catch (const Refusal& refusal) {
        Complain(refusal.what());
        return kBadUsage;
    }
    try {
        if (options.output == kStandardStream) {
            cli::WriteToStandardOutput(image);
        } else {
            cli::InOrderFileSystem file_system;
            eeprom::WriteEepromImage(image, options.output, file_system);
        }
    } catch (const runtime::InOutError& error) {
        Complain("cannot write " + StreamName(options.output, "standard output") + ": " +
                 FailureText(error));
        return kNotWrittenOrRead;
    }
    return options.print ? PrintText(HexLine(image)) : kDone;
}

int Run(int argc, char** argv)
{
    cli::CommandLine line("tormik-eeprom", cli::ProgramOptions());
    if (const auto outcome = Parse(line, argc, argv)) return *outcome;
    const Options options = GivenOptions(line);
    if (!options.read) return Write(options);
    if (options.any_level()) {
        Complain("--read takes no percentages; see tormik-eeprom --help");
        return kBadUsage;
    }
    return Read(*options.read);
}

}  // namespace

int main(int argc, char** argv)
{
    runtime::FailWritesPastFileSizeLimit();
    cli::ReportSystemFaultsAsErrors();

    const int outcome = Run(argc, argv);
    cli::HoldOwnConsole();
    return outcome;
}
