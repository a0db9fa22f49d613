/*
 * Passes file calls on to another file system, except that outputs OpenStream accepts are tracked
 * by handle. Create enters such a handle with a count of 0, Write raises the count, Seek succeeds
 * without a system call when asked for exactly that position, and Close drops the entry.
 */
#include "cli/InOrderFileSystem.h"

#include "cli/Console.h"

namespace cli {

InOrderFileSystem::InOrderFileSystem(runtime::FileSystem& system) : system_(system) {}

runtime::SystemResult InOrderFileSystem::Create(const char* path)
{
    const runtime::FileHandle stream = OpenStream(path);
    if (stream == runtime::NoFile) return system_.Create(path);
    written_to_stream_[stream] = 0;
    return {stream, 0};
}

runtime::SystemResult InOrderFileSystem::Seek(runtime::FileHandle file, std::int64_t offset)
{
    const auto stream = written_to_stream_.find(file);
    if (stream != written_to_stream_.end() && stream->second == offset) return {offset, 0};
    return system_.Seek(file, offset);
}

runtime::SystemResult InOrderFileSystem::Write(runtime::FileHandle file, const void* data,
                                               std::size_t size)
{
    const runtime::SystemResult result = system_.Write(file, data, size);
    const auto stream = written_to_stream_.find(file);
    if (!result.failed() && stream != written_to_stream_.end()) stream->second += result.value;
    return result;
}

runtime::SystemResult InOrderFileSystem::Close(runtime::FileHandle file)
{
    // Dropped with the handle, as the system may give the same one to a later file.
    written_to_stream_.erase(file);
    return system_.Close(file);
}

}  // namespace cli
