#pragma once

#include "runtime/FileSystem.h"

#include <cstdint>

namespace test_support {

// The system's file calls, with one chosen call made to fail: the n-th call
// (counted from 1) of one kind answers an error code of the system's own
// (errno on POSIX, a GetLastError() code on Windows), or, for a write,
// reports success while writing nothing.
class FaultyFileSystem final : public runtime::FileSystem {
public:
    enum class Call { Create, Seek, Write, Close };

    FaultyFileSystem(Call call, int nth, int error_number)
        : call_(call), nth_(nth), error_number_(error_number)
    {
    }

    // A write that writes nothing and reports no error.
    static FaultyFileSystem ShortWriteAt(int nth) { return {Call::Write, nth, 0}; }
    // Every call goes through; the closes are still counted.
    static FaultyFileSystem NoFault() { return {Call::Create, 0, 0}; }

    runtime::SystemResult Create(const char* path) override
    {
        if (Hits(Call::Create)) return Fault();
        return real_.Create(path);
    }

    runtime::SystemResult Seek(runtime::FileHandle file, std::int64_t offset) override
    {
        if (Hits(Call::Seek)) return Fault();
        return real_.Seek(file, offset);
    }

    runtime::SystemResult Write(runtime::FileHandle file, const void* data, std::size_t size) override
    {
        if (Hits(Call::Write)) return Fault();
        return real_.Write(file, data, size);
    }

    runtime::SystemResult Close(runtime::FileHandle file) override
    {
        ++closes_;
        const runtime::SystemResult closed = real_.Close(file);
        if (Hits(Call::Close)) return Fault();
        return closed;
    }

    int closes() const { return closes_; }

private:
    bool Hits(Call call) { return call == call_ && ++seen_ == nth_; }
    runtime::SystemResult Fault() const { return {error_number_ ? -1 : 0, error_number_}; }

    runtime::FileSystem& real_ = runtime::SystemFileSystem();
    Call call_;
    int nth_;
    int error_number_;
    int seen_ = 0;
    int closes_ = 0;
};

}  // namespace test_support
