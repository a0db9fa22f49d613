// The save command against faults only a POSIX system gives, with errno's
// numbers: /dev/full, a removed current directory, symbolic links, file
// modes, descriptor limits.
#include "support/ChildProcess.h"
#include "support/OpenDescriptors.h"
#include "support/SaveTesting.h"

#include <cerrno>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace save_testing;

// --- real file-system faults, real for root too ---------------------------

TEST_F(SaveEepromImage, AFullDiskIsTheSystemsErrorNumber)
{
    fs::create_symlink("/dev/full", kFile);
    EXPECT_EQ(Save("0", "0", "0"), "I/O error 28");
}

TEST_F(SaveEepromImage, ARemovedCurrentDirectoryIsPathNotFound)
{
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(directory_.path() / "gone");
    EXPECT_EQ(Save("0", "0", "0"), "The specified path was not found");
    fs::current_path(directory_.path());
}

TEST_F(SaveEepromImage, ALinkIntoAMissingFolderIsPathNotFound)
{
    fs::create_symlink("missing/generated_eeprom.bin", kFile);
    EXPECT_EQ(Save("0", "0", "0"), "The specified path was not found");
}

TEST_F(SaveEepromImage, NoDescriptorLeftIsTooManyOpenFiles)
{
    // A save and a failing one first: what the process looks up once (the
    // sanitizers' type checks need descriptors of their own) is then done
    // before the limit is lowered.
    ASSERT_EQ(Save("0", "0", "0"), "ok");
    fs::remove(kFile);
    fs::create_directory(kFile);
    ASSERT_EQ(Save("0", "0", "0"), "File access denied");
    fs::remove(kFile);
    const std::string outcome = test_support::RunInChild([] {
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NOFILE, &none) != 0) return std::string("setrlimit failed");
        return Save("0", "0", "0");
    });
    EXPECT_EQ(outcome, "Too many open files");
    EXPECT_FALSE(fs::exists(kFile));
}

// --- an existing file the user may not both read and write ----------------

struct Mode {
    const char* name;
    fs::perms perms;

    friend void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }
};

class SaveEepromImageFileMode : public testing::TestWithParam<Mode> {
protected:
    test_support::TempDirectory directory_;
};

// The file is opened for reading and writing: a file that allows only one
// of them is refused and keeps its bytes.
TEST_P(SaveEepromImageFileMode, IsAccessDeniedAndKeepsItsBytes)
{
    // Root ignores the file's mode, so the save runs as an unprivileged user
    // who owns both the folder and the file.
    const passwd* nobody = ::getpwnam("nobody");
    const bool as_root = ::geteuid() == 0;
    if (as_root && !nobody) GTEST_SKIP() << "no unprivileged user to drop to";
    WriteBytes(kFile, kSomeOtherBytes);
    fs::permissions(kFile, GetParam().perms);
    if (as_root) {
        ASSERT_EQ(::chown(directory_.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chown(kFile.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const std::string outcome = test_support::RunInChild([&] {
        if (as_root && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
            return std::string("cannot drop privileges");
        if (::access(".", W_OK) != 0) return std::string("folder not writable");
        return Save("0", "50", "100");
    });
    EXPECT_EQ(outcome, "File access denied");
    EXPECT_EQ(ReadBytes(kFile), kSomeOtherBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SaveEepromImageFileMode,
    testing::Values(Mode{"ReadOnly",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
                    Mode{"WriteOnly", fs::perms::owner_write}),
    [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

// --- injected faults, with errno's numbers --------------------------------

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveEepromImageFault,
    testing::Values(Fault{FaultyFileSystem::Call::Seek, 1, EINVAL, "I/O error 22", 0},
                    Fault{FaultyFileSystem::Call::Seek, 7, ESPIPE, "I/O error 29", 6},
                    Fault{FaultyFileSystem::Call::Write, 9, EIO, "I/O error 5", 8},
                    Fault{FaultyFileSystem::Call::Write, 1, EDQUOT, "I/O error 122", 0},
                    Fault{FaultyFileSystem::Call::Close, 1, EIO, "I/O error 5", 9},
                    Fault{FaultyFileSystem::Call::Close, 1, EINTR, "I/O error 4", 9}));

TEST_F(SaveEepromImage, FailingSavesLeakNoDescriptor)
{
    const long before = test_support::OpenDescriptorCount();
    fs::create_symlink("/dev/full", kFile);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Save("0", "0", "0"), "I/O error 28");
    fs::remove(kFile);
    for (int i = 0; i < 100; ++i) {
        FaultyFileSystem file_system(FaultyFileSystem::Call::Seek, 4, EINVAL);
        ASSERT_EQ(Save("0", "0", "0", file_system), "I/O error 22");
    }
    EXPECT_EQ(test_support::OpenDescriptorCount(), before);
}

}  // namespace
