/*
 * Wraps one file handle and turns each failed system call into a thrown InOutError. Create must
 * succeed before Seek, Write or Close, which otherwise throw the not-open error.
 */
#include "runtime/ByteFile.h"

#include <utility>

namespace runtime {

ByteFile::ByteFile(FileSystem& file_system) : file_system_(file_system) {}

ByteFile::~ByteFile()
{
    // The result is dropped because a destructor must not throw, least of all while another
    // exception is under way.
    if (IsOpen()) file_system_.Close(file_);
}

void ByteFile::Create(const std::string& path)
{
    const SystemResult result = file_system_.Create(path.c_str());
    if (result.failed()) throw FileCallError(result.error, FileOperation::Create);
    // Stored only after success, so a failed Create leaves the object not open.
    file_ = static_cast<FileHandle>(result.value);
}

void ByteFile::Seek(std::int64_t offset)
{
    if (!IsOpen()) throw NotOpenError(FileOperation::Seek);
    const SystemResult result = file_system_.Seek(file_, offset);
    if (result.failed()) throw FileCallError(result.error, FileOperation::Seek);
}

void ByteFile::Write(std::uint8_t byte)
{
    if (!IsOpen()) throw NotOpenError(FileOperation::Write);
    const SystemResult result = file_system_.Write(file_, &byte, 1);
    if (result.failed()) throw FileCallError(result.error, FileOperation::Write);
    // A write can succeed and still take no byte; only the count shows it.
    if (result.value != 1) throw InOutError::ShortWrite();
}

void ByteFile::Close()
{
    if (!IsOpen()) throw NotOpenError(FileOperation::Close);
    // The handle is cleared before the result is checked, so the destructor does not close it
    // again when this throws.
    const SystemResult result = file_system_.Close(std::exchange(file_, NoFile));
    if (result.failed()) throw FileCallError(result.error, FileOperation::Close);
}

}  // namespace runtime
