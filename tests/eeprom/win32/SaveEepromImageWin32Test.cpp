// The save command against what Windows itself gives, with its own error
// codes: files held by other handles, Unicode folders, and the faults
// injected with GetLastError() codes.
#include "support/SaveTesting.h"

#include <windows.h>

namespace {

using namespace save_testing;

// The file opened by another handle for reading and writing, sharing what
// `share_mode` says, as another program would hold it.
class HeldFile {
public:
    HeldFile(const fs::path& path, DWORD share_mode)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share_mode, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile()
    {
        if (held()) ::CloseHandle(handle_);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// --- a file another handle holds ------------------------------------------

struct Holder {
    const char* name;
    DWORD share_mode;
    std::string outcome;

    friend void PrintTo(const Holder& h, std::ostream* os) { *os << h.name; }
};

class SaveEepromImageHeldFile : public testing::TestWithParam<Holder> {
protected:
    test_support::TempDirectory directory_;
};

// The save asks for reading and writing and shares both: it gets the file
// only from a holder that shares both, and then rewrites it whole.
TEST_P(SaveEepromImageHeldFile, NeedsReadingAndWritingShared)
{
    const Holder& holder = GetParam();
    WriteBytes(kFile, kSomeOtherBytes);
    {
        const HeldFile held(kFile, holder.share_mode);
        ASSERT_TRUE(held.held()) << ::GetLastError();
        EXPECT_EQ(Save("0", "50", "100"), holder.outcome);
    }
    const Bytes expected = holder.outcome == "ok"
                               ? Bytes{0x7F, 0x7F, 0x7F, 0x00, 0x80, 0xFF, 0x7F, 0x7F, 0x7F}
                               : kSomeOtherBytes;
    EXPECT_EQ(ReadBytes(kFile), expected);
}

INSTANTIATE_TEST_SUITE_P(Holders, SaveEepromImageHeldFile,
                         testing::Values(
                             // ERROR_SHARING_VIOLATION has no text of its own.
                             Holder{"SharingNothing", 0, "I/O error 32"},
                             Holder{"SharingOnlyReading", FILE_SHARE_READ, "I/O error 32"},
                             Holder{"SharingOnlyWriting", FILE_SHARE_WRITE, "I/O error 32"},
                             Holder{"SharingBoth", FILE_SHARE_READ | FILE_SHARE_WRITE, "ok"}),
                         [](const testing::TestParamInfo<Holder>& info) {
                             return std::string(info.param.name);
                         });

// --- Unicode names --------------------------------------------------------

TEST(SaveEepromImageUnicode, WritesIntoACurrentFolderNamedInCyrillic)
{
    const test_support::TempDirectory directory("папка прошивки");
    ASSERT_EQ(fs::current_path(), directory.path());
    ASSERT_EQ(Save("0", "50", "100"), "ok");
    EXPECT_EQ(fs::file_size(directory.path() / kFile), 9u);
}

TEST(SaveEepromImageUnicode, TakesTheGivenPathAsUtf8)
{
    const test_support::TempDirectory directory;
    fs::create_directory(fs::path(u8"яркость"));
    ASSERT_EQ(Save("0", "50", "100", runtime::SystemFileSystem(), "яркость/образ.bin"), "ok");
    EXPECT_EQ(fs::file_size(fs::path(u8"яркость") / fs::path(u8"образ.bin")), 9u);
}

TEST(SaveEepromImageUnicode, APathThatIsNotUtf8IsTheSystemsCode)
{
    const test_support::TempDirectory directory;
    // ERROR_NO_UNICODE_TRANSLATION from the conversion to UTF-16.
    EXPECT_EQ(Save("0", "0", "0", runtime::SystemFileSystem(), "\xff.bin"), "I/O error 1113");
}

// --- injected faults, with Windows' codes ---------------------------------

// Running as root under Wine, a read-only attribute does not stop the
// open, so the refusal comes through the seam.
TEST_F(SaveEepromImage, AReadOnlyFileIsAccessDeniedAndKeepsItsBytes)
{
    WriteBytes(kFile, kSomeOtherBytes);
    FaultyFileSystem file_system(FaultyFileSystem::Call::Create, 1, ERROR_ACCESS_DENIED);
    EXPECT_EQ(Save("0", "50", "100", file_system), "File access denied");
    EXPECT_EQ(ReadBytes(kFile), kSomeOtherBytes);
    EXPECT_EQ(file_system.closes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveEepromImageFault,
    testing::Values(Fault{FaultyFileSystem::Call::Write, 1, ERROR_DISK_FULL, "I/O error 112", 0},
                    Fault{FaultyFileSystem::Call::Write, 9, ERROR_HANDLE_DISK_FULL, "I/O error 39", 8},
                    Fault{FaultyFileSystem::Call::Write, 2, ERROR_LOCK_VIOLATION, "I/O error 33", 1},
                    Fault{FaultyFileSystem::Call::Write, 3, ERROR_FILE_NOT_FOUND,
                          "The specified file was not found", 2},
                    Fault{FaultyFileSystem::Call::Seek, 4, ERROR_NEGATIVE_SEEK, "I/O error 131", 3},
                    Fault{FaultyFileSystem::Call::Close, 1, ERROR_INVALID_HANDLE, "I/O error 6", 9}));

// Wine's GetProcessHandleCount() answers 0 whatever is open, so the proof
// is that nothing holds the file any more: it opens without any sharing.
TEST_F(SaveEepromImage, FailingSavesLeaveNoHandleOnTheFile)
{
    for (int i = 0; i < 100; ++i) {
        FaultyFileSystem seek(FaultyFileSystem::Call::Seek, 4, ERROR_NEGATIVE_SEEK);
        ASSERT_EQ(Save("0", "0", "0", seek), "I/O error 131");
        FaultyFileSystem write(FaultyFileSystem::Call::Write, 9, ERROR_DISK_FULL);
        ASSERT_EQ(Save("0", "0", "0", write), "I/O error 112");
    }
    const HeldFile alone(kFile, 0);
    EXPECT_TRUE(alone.held()) << "error " << ::GetLastError();
}

}  // namespace
