#pragma once

#include "runtime/FileSystem.h"

#include <cstdint>
#include <string>

namespace runtime {

// A file of one-byte records with a check after every operation: each
// failure throws InOutError. A file still open when the object goes away
// (a failure path) is closed without a further check.
class ByteFile {
public:
    explicit ByteFile(FileSystem& file_system = SystemFileSystem());
    ~ByteFile();

    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    // Creates the file, or cuts an existing one to nothing, for reading and
    // writing, where the object holds no open file.
    void Create(const std::string& path);
    // Puts the position at byte `offset`.
    void Seek(std::int64_t offset);
    // Writes one byte at the position and moves past it.
    void Write(std::uint8_t byte);
    void Close();

    bool IsOpen() const { return file_ != NoFile; }

private:
    FileSystem& file_system_;
    FileHandle file_ = NoFile;
};

}  // namespace runtime
