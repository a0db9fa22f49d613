// tormik-eeprom MIN MED MAX: writes the regulator's nine-byte EEPROM image
// from three brightness percentages, as the window's save button does.
// tormik-eeprom --read FILE: says what an image read back from a chip holds.
#include "cli/Console.h"
#include "cli/HelpFormatter.h"
#include "cli/InOrderFileSystem.h"
#include "cli/ReadReport.h"
#include "cli/TerminalText.h"
#include "eeprom/DecodeEepromImage.h"
#include "eeprom/SaveEepromImage.h"
#include "runtime/ConvertError.h"
#include "runtime/InOutError.h"
#include "runtime/ShortenedText.h"
#include "runtime/StrToInt.h"
#include "runtime/SystemErrorText.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The exit codes, as --help and the manual page list them.
constexpr int kDone = 0;
constexpr int kNotWrittenOrRead = 1;  // the image's file, or the input of --read
constexpr int kBadUsage = 2;
constexpr int kNotAnImage = 3;
constexpr int kTextNotPrinted = 4;  // --print (after the file was written), --help, --version
const std::string kStandardStream = "-";

struct Level {
    const char* name;
    const char* description;
    std::string text;
    const CLI::Option* option = nullptr;  // tells a missing value from an empty one

    bool given() const { return option->count() > 0; }
};

struct Options {
    Level min{"MIN", "minimum brightness, %", {}};
    Level med{"MED", "medium brightness, %", {}};
    Level max{"MAX", "maximum brightness, %", {}};
    std::string output = eeprom::EepromFileName;
    std::string read;
    bool print = false;
    bool force = false;

    bool any_level() const { return min.given() || med.given() || max.given(); }
};

// Every message names the program and shows its arguments escaped; a long
// one is shortened in its middle as the window's error box shortens it.
void Complain(const std::string& message)
{
    cli::WriteToStandardError("tormik-eeprom: " + cli::TerminalText(runtime::Shortened(message)) +
                              "\n");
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

// The complaint about a value that is not a percentage from 0 to 100.
std::optional<std::string> CheckLevel(const Level& level)
{
    try {
        const std::int32_t percent = runtime::StrToInt(level.text);
        if (percent < 0 || percent > 100)
            return std::string(level.name) + ": '" + level.text + "' is out of range 0 to 100";
    } catch (const runtime::ConvertError& error) {
        return std::string(level.name) + ": " + error.what();
    }
    return std::nullopt;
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

// The first argument the parser did not take, named as what it looks like.
std::string Unexpected(const CLI::App& app)
{
    const std::vector<std::string> extras = app.remaining();
    if (extras.empty()) return "unexpected arguments";
    const std::string& first = extras.front();
    if (first.size() > 1 && first[0] == '-') return "unknown option '" + first + "'";
    return "unexpected argument '" + first + "'";
}

// The option CLI11 names at the start of its message `text` after `before`
// ("--output: 1 required FILE missing"), or none.
const CLI::Option* NamedOption(const CLI::App& app, const std::string& text,
                               const std::string& before, const std::string& after)
{
    for (const CLI::Option* option : app.get_options()) {
        if (text.starts_with(before + option->get_name() + after)) return option;
    }
    return nullptr;
}

// An option given more than once, or one whose value is missing.
std::string Mismatch(const CLI::App& app, const CLI::ArgumentMismatch& error)
{
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_expected_max() != 0 && option->count() > 1)
            return option->get_name() + " is given more than once";
    }
    if (const CLI::Option* option = NamedOption(app, error.what(), "", ":"))
        return option->get_name() + " needs a " + option->get_type_name();
    return error.what();
}

// Two options given together where either excludes the other.
std::string Exclusion(const CLI::App& app, const CLI::ExcludesError& error)
{
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() == 0) continue;
        for (const CLI::Option* excluded : option->get_excludes()) {
            if (excluded->count() > 0)
                return option->get_name() + " and " + excluded->get_name() +
                       " cannot be used together";
        }
    }
    return error.what();
}

// A flag given a value it cannot take ("--print=abc").
std::string FlagValue(const CLI::App& app, const CLI::ConversionError& error)
{
    const std::string text = error.what();
    const std::string before = "Could not convert: ";
    const CLI::Option* option = NamedOption(app, text, before, " = ");
    if (option == nullptr || option->get_expected_max() != 0) return text;
    const std::string value = text.substr(before.size() + option->get_name().size() + 3);
    return option->get_name() + " takes no value ('" + value + "' given)";
}

// Parses the arguments into `options`; an outcome where the run ends here.
// CLI11's messages are said in the program's own words.
std::optional<int> Parse(CLI::App& app, int argc, char** argv)
{
    const std::vector<std::string> arguments = cli::Arguments(argc, argv);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (cli::AsksForHelp(arguments[i])) return PrintText(app.help());
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    std::string complaint;
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        return PrintText(app.help());
    } catch (const CLI::CallForVersion& version) {
        return PrintText(std::string(version.what()) + "\n");
    } catch (const CLI::ExtrasError&) {
        complaint = Unexpected(app);
    } catch (const CLI::ArgumentMismatch& error) {
        complaint = Mismatch(app, error);
    } catch (const CLI::ExcludesError& error) {
        complaint = Exclusion(app, error);
    } catch (const CLI::ConversionError& error) {
        complaint = FlagValue(app, error);
    } catch (const CLI::ParseError& error) {
        complaint = error.what();
    }
    Complain(complaint + "; see tormik-eeprom --help");
    return kBadUsage;
}

int Read(const std::string& path)
{
    const std::string name = StreamName(path, "standard input");
    eeprom::EepromDump dump;
    try {
        cli::ReadInput(path, [&dump](std::span<const std::uint8_t> bytes) { dump.Append(bytes); });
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

// The complaint that stops a write before anything is written.
std::optional<std::string> CheckWrite(const Options& options)
{
    for (const Level* level : {&options.min, &options.med, &options.max}) {
        if (!level->given())
            return std::string(level->name) + " is required; see tormik-eeprom --help";
    }
    for (const Level* level : {&options.min, &options.med, &options.max}) {
        if (const auto complaint = CheckLevel(*level)) return complaint;
    }
    if (options.print && options.output == kStandardStream)
        return "--print and -o - would both write to standard output";
    if (options.output == kStandardStream && !options.force && cli::StandardOutputIsTerminal())
        return "not writing binary data to a terminal; redirect standard output "
               "(tormik-eeprom -o - ... > FILE), or use -f (--force) to write it anyway";
    return std::nullopt;
}

int Write(const Options& options)
{
    if (const auto complaint = CheckWrite(options)) {
        Complain(*complaint);
        return kBadUsage;
    }
    const eeprom::EepromImage image =
        eeprom::EepromImageFromTexts(options.min.text, options.med.text, options.max.text);
    try {
        if (options.output == kStandardStream) {
            cli::WriteToStandardOutput(image);
        } else {
            cli::InOrderFileSystem file_system;
            eeprom::SaveEepromImage(options.min.text, options.med.text, options.max.text,
                                    options.output, file_system);
        }
    } catch (const runtime::InOutError& error) {
        Complain("cannot write " + StreamName(options.output, "standard output") + ": " +
                 FailureText(error));
        return kNotWrittenOrRead;
    }
    return options.print ? PrintText(HexLine(image)) : kDone;
}

const char* const kExitCodes =
    "Exit codes: 0 done; 1 the file could not be written, or the input of --read could not "
    "be read; 2 bad usage or a value that is not a percentage from 0 to 100 (nothing is "
    "written); 3 the input of --read is not such an image; 4 standard output failed for "
    "--print (the file was written), --help or --version.";

}  // namespace

int main(int argc, char** argv)
{
    cli::ReportSystemFaultsAsErrors();

    Options options;
    CLI::App app{"Writes the nine-byte EEPROM image of a PWM brightness regulator from three "
                 "brightness levels in percent (0 to 100): 7F 7F 7F MIN MED MAX 7F 7F 7F. "
                 "With --read, says what such an image holds instead, for instance one read "
                 "from the chip:\n"
                 "  avrdude -c usbasp -p t13 -U eeprom:r:-:r | tormik-eeprom --read -",
                 "tormik-eeprom"};
    app.formatter(std::make_shared<cli::HelpFormatter>());
    app.set_help_flag("-h,--help", "print this help and exit");
    app.footer(kExitCodes);
    // The same options on every system: "/x" is a path or a value, never an
    // option.
    app.allow_windows_style_options(false);
    // Checked after parsing, so that a mistyped option is named before any
    // missing value, and so that --read needs none.
    for (Level* level : {&options.min, &options.med, &options.max})
        level->option =
            app.add_option(level->name, level->text, level->description)->type_name("PERCENT");
    auto* output = app.add_option("-o,--output", options.output,
                                  "write the image to FILE instead of " + options.output +
                                      "; - for standard output")
                       ->type_name("FILE");
    auto* print =
        app.add_flag("--print", options.print, "also print the image as hex bytes on standard output");
    auto* force = app.add_flag("-f,--force", options.force,
                               "with -o -, write to standard output even when it is a terminal");
    auto* read = app.add_option("--read", options.read,
                   "read an image from FILE (- for standard input) and say what it holds; "
                   "nothing is written")
        ->type_name("FILE")
        ->excludes(output)
        ->excludes(print)
        ->excludes(force);
    app.set_version_flag("--version", std::string("tormik-eeprom ") + TORMIK_VERSION,
                         "print the program's version and exit");

    if (const auto outcome = Parse(app, argc, argv)) return *outcome;
    if (read->count() == 0) return Write(options);
    if (options.any_level()) {
        Complain("--read takes no percentages; see tormik-eeprom --help");
        return kBadUsage;
    }
    return Read(options.read);
}
