// tormik-eeprom MIN MED MAX: writes the regulator's nine-byte EEPROM image
// from three brightness percentages, as the window's save button does.
#include "eeprom/SaveEepromImage.h"
#include "runtime/ConvertError.h"
#include "runtime/InOutError.h"
#include "runtime/StrToInt.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

constexpr int kWritten = 0;
constexpr int kNotWritten = 1;
constexpr int kBadUsage = 2;
const char* const kStandardOutput = "-";

struct Level {
    const char* name;
    const char* description;
    std::string text;
};

void Complain(const std::string& message)
{
    std::fprintf(stderr, "tormik-eeprom: %s\n", message.c_str());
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

// Writes the image to standard output, every byte or a failure.
void WriteToStandardOutput(const eeprom::EepromImage& image)
{
    std::size_t done = 0;
    while (done < image.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, image.data() + done, image.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw runtime::InOutError::FromErrno(errno, runtime::FileOperation::Write);
        if (written == 0) throw runtime::InOutError::ShortWrite();
        done += static_cast<std::size_t>(written);
    }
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

bool Print(const std::string& text)
{
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A closed pipe is reported as a write failure rather than ending the run.
    std::signal(SIGPIPE, SIG_IGN);

    Level min{"MIN", "minimum brightness, %", {}};
    Level med{"MED", "medium brightness, %", {}};
    Level max{"MAX", "maximum brightness, %", {}};
    std::string output = eeprom::EepromFileName;
    bool print = false;

    CLI::App app{"Writes the nine-byte EEPROM image of a PWM brightness regulator from three "
                 "brightness levels in percent (0 to 100): 7F 7F 7F MIN MED MAX 7F 7F 7F.",
                 "tormik-eeprom"};
    for (Level* level : {&min, &med, &max})
        app.add_option(level->name, level->text, level->description)
            ->required()
            ->type_name("PERCENT");
    app.add_option("-o,--output", output,
                   "write the image to FILE instead of " + output + "; - for standard output")
        ->type_name("FILE");
    app.add_flag("--print", print, "also print the image as hex bytes on standard output");
    app.set_version_flag("--version", std::string("tormik-eeprom ") + TORMIK_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? kWritten : kBadUsage;
    }

    if (print && output == kStandardOutput) {
        Complain("--print and -o - would both write to standard output");
        return kBadUsage;
    }
    for (const Level* level : {&min, &med, &max}) {
        if (const auto complaint = CheckLevel(*level)) {
            Complain(*complaint);
            return kBadUsage;
        }
    }

    const eeprom::EepromImage image = eeprom::EepromImageFromTexts(min.text, med.text, max.text);
    try {
        if (output == kStandardOutput)
            WriteToStandardOutput(image);
        else
            eeprom::SaveEepromImage(min.text, med.text, max.text, output);
    } catch (const runtime::InOutError& error) {
        const std::string where = output == kStandardOutput ? "standard output" : output;
        Complain("cannot write " + where + ": " + error.what());
        return kNotWritten;
    }
    if (print && !Print(HexLine(image))) {
        Complain("cannot print the image: standard output failed");
        return kNotWritten;
    }
    return kWritten;
}
