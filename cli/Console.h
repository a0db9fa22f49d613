#pragma once

// The parts of the command line that differ between systems: the signals,
// standard output, the terminal check, reading an input and telling a stream
// from a file. Failures throw runtime::InOutError with the system's number.

#include "runtime/FileSystem.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// Turns the signals that would end the process on a write (a closed pipe, a
// file-size limit) into failed writes that are reported like any other.
void ReportWriteSignalsAsErrors();

bool StandardOutputIsTerminal();

// Writes every byte to standard output, unbuffered, or throws.
void WriteToStandardOutput(std::span<const std::uint8_t> bytes);
void WriteToStandardOutput(std::string_view text);

// Reads the file at `path`, or standard input for "-", to its end, handing
// each piece to `take` as it comes.
void ReadInput(const std::string& path,
               const std::function<void(std::span<const std::uint8_t>)>& take);

// Opens `path` for writing only when it is an output that cannot be
// positioned (a pipe, a FIFO, a socket, a terminal or another character
// device) and answers its handle; runtime::NoFile for anything else (a regular file, a
// missing one), which is left as it was. Opened write-only, a FIFO waits for
// its reader as a shell's redirection does, and a pipe whose reader is gone
// fails the write instead of swallowing it.
runtime::FileHandle OpenStream(const std::string& path);

}  // namespace cli
