#pragma once

#include "runtime/FileSystem.h"

#include <cstdint>
#include <map>

namespace cli {

// The system's file calls, except that an output which cannot be positioned
// (a pipe, a FIFO, /dev/stdout on a pipe, a character device) is written in
// order, opened for writing only (see OpenStream): the save command positions
// each byte where the previous one ended,
// which on such an output is where the next byte goes anyway. Any other
// position is asked of the system, and fails there as it would.
class InOrderFileSystem final : public runtime::FileSystem {
public:
    explicit InOrderFileSystem(runtime::FileSystem& system = runtime::SystemFileSystem());

    runtime::SystemResult Create(const char* path) override;
    runtime::SystemResult Seek(runtime::FileHandle file, std::int64_t offset) override;
    runtime::SystemResult Write(runtime::FileHandle file, const void* data, std::size_t size) override;
    runtime::SystemResult Close(runtime::FileHandle file) override;

private:
    runtime::FileSystem& system_;
    std::map<runtime::FileHandle, std::int64_t> written_to_stream_;  // per stream
};

}  // namespace cli
