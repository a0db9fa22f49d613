#pragma once

// The parts of the command line that differ between systems: the arguments,
// the signals, the standard streams, the terminal check, reading an input and
// telling a stream from a file. Failures throw runtime::InOutError with the
// system's number.

#include "runtime/FileSystem.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The program's arguments as UTF-8 texts, the program's name first: `argv`
// on POSIX; on Windows the process's own UTF-16 command line, which holds
// what the system's code page cannot.
std::vector<std::string> Arguments(int argc, char** argv);

// Makes the faults that would end or stop the process on a file operation
// (a closed pipe on POSIX, the system's box asking for
// a missing disk on Windows) fail the operation, reported like any other.
void ReportSystemFaultsAsErrors();

// Whether `argument` asks for the help in the system's own way: "/?", "-?",
// "/h" and "/help" (in either case) on Windows, where the question mark can
// be in no file's name and no percentage starts with a slash; nothing on
// POSIX, where these are paths or options like any other.
bool AsksForHelp(std::string_view argument);

bool StandardOutputIsTerminal();

// Where the program has a shown console to itself, as when Explorer opens
// one for a double-click, says how the program is used and waits for a key,
// so that what it wrote can be read before the console closes with it.
// Nothing in a console a shell shares, in a hidden one, with standard input
// redirected, or on POSIX, where no run ends in a console of its own.
void HoldOwnConsole() noexcept;

// Writes every byte to standard output, unbuffered and untranslated (a line
// feed stays one byte), or throws.
void WriteToStandardOutput(std::span<const std::uint8_t> bytes);
// Writes a UTF-8 text to standard output, or throws: as it is, except that a
// Windows console is given it in UTF-16, so that it shows whatever the
// console's code page.
void WriteToStandardOutput(std::string_view text);
// The same for standard error, where a failure has nowhere to be reported
// and is let go.
void WriteToStandardError(std::string_view text) noexcept;

// Reads the file at `path`, or standard input for "-", handing each piece to
// `take` as it comes, until its end or until no more bytes are wanted:
// `wanted` at first, then as many as `take` answers. A piece is never longer
// than the bytes wanted, so that nothing past them is read (an endless
// device or pipe included).
void ReadInput(const std::string& path, std::uint64_t wanted,
               const std::function<std::uint64_t(std::span<const std::uint8_t>)>& take);

// Opens `path` for writing only when it is an output that cannot be
// positioned (a pipe, a FIFO, a socket, a terminal or another character
// device; on Windows a pipe, NUL or CON) and answers its handle; runtime::NoFile for anything else (a regular file, a
// missing one), which is left as it was. Opened write-only, a FIFO waits for
// its reader as a shell's redirection does, and a pipe whose reader is gone
// fails the write instead of swallowing it.
runtime::FileHandle OpenStream(const std::string& path);

}  // namespace cli
