#include "cli/InOrderFileSystem.h"

#include "cli/Console.h"

namespace cli {

InOrderFileSystem::InOrderFileSystem(runtime::FileSystem& system) : system_(system) {}

runtime::SystemResult InOrderFileSystem::CreateFile(const char* path)
{
    const int stream = OpenStream(path);
    if (stream < 0) return system_.CreateFile(path);
    written_to_stream_[stream] = 0;
    return {stream, 0};
}

runtime::SystemResult InOrderFileSystem::Seek(int descriptor, std::int64_t offset)
{
    const auto stream = written_to_stream_.find(descriptor);
    if (stream != written_to_stream_.end() && stream->second == offset) return {offset, 0};
    return system_.Seek(descriptor, offset);
}

runtime::SystemResult InOrderFileSystem::Write(int descriptor, const void* data, std::size_t size)
{
    const runtime::SystemResult result = system_.Write(descriptor, data, size);
    const auto stream = written_to_stream_.find(descriptor);
    if (!result.failed() && stream != written_to_stream_.end()) stream->second += result.value;
    return result;
}

runtime::SystemResult InOrderFileSystem::Close(int descriptor)
{
    written_to_stream_.erase(descriptor);
    return system_.Close(descriptor);
}

}  // namespace cli
