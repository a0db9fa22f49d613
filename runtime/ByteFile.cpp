#include "runtime/ByteFile.h"

#include "runtime/InOutError.h"

#include <cerrno>
#include <utility>

namespace runtime {

ByteFile::ByteFile(FileSystem& file_system) : file_system_(file_system) {}

ByteFile::~ByteFile()
{
    if (IsOpen()) file_system_.Close(descriptor_);
}

void ByteFile::Create(const std::string& path)
{
    if (IsOpen()) Close();
    const SystemResult result = file_system_.CreateFile(path.c_str());
    if (result.failed()) throw InOutError::FromErrno(result.error, FileOperation::Create);
    descriptor_ = static_cast<int>(result.value);
}

void ByteFile::Seek(std::int64_t offset)
{
    if (!IsOpen()) throw InOutError::FromErrno(EBADF, FileOperation::Seek);
    const SystemResult result = file_system_.Seek(descriptor_, offset);
    if (result.failed()) throw InOutError::FromErrno(result.error, FileOperation::Seek);
}

void ByteFile::Write(std::uint8_t byte)
{
    if (!IsOpen()) throw InOutError::FromErrno(EBADF, FileOperation::Write);
    const SystemResult result = file_system_.Write(descriptor_, &byte, 1);
    if (result.failed()) throw InOutError::FromErrno(result.error, FileOperation::Write);
    if (result.value != 1) throw InOutError::ShortWrite();
}

void ByteFile::Close()
{
    if (!IsOpen()) throw InOutError::FromErrno(EBADF, FileOperation::Close);
    const SystemResult result = file_system_.Close(std::exchange(descriptor_, -1));
    if (result.failed()) throw InOutError::FromErrno(result.error, FileOperation::Close);
}

}  // namespace runtime
