#include "eeprom/SaveEepromImage.h"
#include "runtime/ConvertError.h"
#include "runtime/InOutError.h"
#include "support/ChildProcess.h"
#include "support/FaultyFileSystem.h"
#include "support/OpenDescriptors.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test_support::FaultyFileSystem;
using test_support::ReadBytes;
using test_support::WriteBytes;

const fs::path kFile = "generated_eeprom.bin";
const Bytes kSomeOtherBytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// The outcome of a save as "ok" or the failure's text.
std::string Save(const std::string& min, const std::string& med, const std::string& max,
                 runtime::FileSystem& file_system = runtime::SystemFileSystem())
{
    try {
        eeprom::SaveEepromImage(min, med, max, eeprom::EepromFileName, file_system);
        return "ok";
    } catch (const runtime::InOutError& error) {
        return error.what();
    } catch (const runtime::ConvertError& error) {
        return std::string("convert: ") + error.what();
    }
}

class SaveEepromImage : public testing::Test {
protected:
    test_support::TempDirectory directory_;
};

// --- images written -------------------------------------------------------

struct Image {
    std::string min, med, max;
    Bytes bytes;

    friend void PrintTo(const Image& i, std::ostream* os)
    {
        *os << i.min << "," << i.med << "," << i.max;
    }
};

class SaveEepromImageBytes : public testing::TestWithParam<Image> {
protected:
    test_support::TempDirectory directory_;
};

TEST_P(SaveEepromImageBytes, WritesTheNineBytes)
{
    const Image& image = GetParam();
    ASSERT_EQ(Save(image.min, image.med, image.max), "ok");
    EXPECT_EQ(ReadBytes(kFile), image.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Images, SaveEepromImageBytes,
    testing::Values(
        Image{"0", "0", "0", {0x7F, 0x7F, 0x7F, 0x00, 0x00, 0x00, 0x7F, 0x7F, 0x7F}},
        Image{"0", "50", "100", {0x7F, 0x7F, 0x7F, 0x00, 0x80, 0xFF, 0x7F, 0x7F, 0x7F}},
        Image{"30", "70", "90", {0x7F, 0x7F, 0x7F, 0x4C, 0xB2, 0xE6, 0x7F, 0x7F, 0x7F}},
        Image{"100", "50", "0", {0x7F, 0x7F, 0x7F, 0xFF, 0x80, 0x00, 0x7F, 0x7F, 0x7F}},
        Image{"-10", "-5", "101", {0x7F, 0x7F, 0x7F, 0xE6, 0xF3, 0x02, 0x7F, 0x7F, 0x7F}},
        Image{"007", " $64", "+x14", {0x7F, 0x7F, 0x7F, 0x12, 0xFF, 0x33, 0x7F, 0x7F, 0x7F}}));

TEST_F(SaveEepromImage, CutsALongerFileToTheNineBytes)
{
    WriteBytes(kFile, kSomeOtherBytes);
    ASSERT_EQ(Save("1", "2", "99"), "ok");
    EXPECT_EQ(ReadBytes(kFile), (Bytes{0x7F, 0x7F, 0x7F, 0x03, 0x05, 0xFC, 0x7F, 0x7F, 0x7F}));
    ASSERT_EQ(Save("0", "0", "0"), "ok");
    EXPECT_EQ(fs::file_size(kFile), 9u);
}

// --- conversion failures touch nothing ------------------------------------

TEST_F(SaveEepromImage, ABadTextInAnyFieldLeavesTheFileAsItWas)
{
    WriteBytes(kFile, kSomeOtherBytes);
    EXPECT_EQ(Save("5 ", "0", "0"), "convert: '5 ' is not a valid integer value");
    EXPECT_EQ(Save("0", "", "0"), "convert: '' is not a valid integer value");
    EXPECT_EQ(Save("0", "0", "2147483648"),
              "convert: '2147483648' is not a valid integer value");
    EXPECT_EQ(ReadBytes(kFile), kSomeOtherBytes);
}

TEST_F(SaveEepromImage, ABadLastTextCreatesNoFile)
{
    EXPECT_EQ(Save("0", "50", "сто"), "convert: 'сто' is not a valid integer value");
    EXPECT_FALSE(fs::exists(fs::symlink_status(kFile)));
}

// --- real file-system faults, real for root too ---------------------------

TEST_F(SaveEepromImage, ADirectoryInTheWayIsAccessDenied)
{
    fs::create_directory(kFile);
    EXPECT_EQ(Save("0", "0", "0"), "File access denied");
    EXPECT_TRUE(fs::is_directory(kFile));
}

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

// An existing file with only `mode` is refused: the save opens it for reading
// and writing. Root ignores the file's mode, so the save runs as an
// unprivileged user who owns both the folder and the file.
class SaveEepromImageMode : public SaveEepromImage,
                            public testing::WithParamInterface<fs::perms> {};

TEST_P(SaveEepromImageMode, IsAccessDeniedAndKeepsItsBytes)
{
    const passwd* nobody = ::getpwnam("nobody");
    const bool as_root = ::geteuid() == 0;
    if (as_root && !nobody) GTEST_SKIP() << "no unprivileged user to drop to";
    WriteBytes(kFile, kSomeOtherBytes);
    fs::permissions(kFile, GetParam());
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
    fs::permissions(kFile, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(kFile), kSomeOtherBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SaveEepromImageMode,
    testing::Values(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perms::owner_write),
    [](const testing::TestParamInfo<fs::perms>& info) {
        return info.param == fs::perms::owner_write ? std::string("WriteOnly")
                                                    : std::string("ReadOnly");
    });

// --- injected faults ------------------------------------------------------

TEST_F(SaveEepromImage, AShortWriteIsDiskFullAndKeepsTheBytesBeforeIt)
{
    auto file_system = FaultyFileSystem::ShortWriteAt(5);
    EXPECT_EQ(Save("0", "50", "100", file_system), "Disk full");
    EXPECT_EQ(ReadBytes(kFile), (Bytes{0x7F, 0x7F, 0x7F, 0x00}));
    EXPECT_EQ(file_system.closes(), 1);
}

struct Fault {
    FaultyFileSystem::Call call;
    int nth;
    int error_number;
    std::string outcome;
    std::size_t bytes_left;

    friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.outcome; }
};

class SaveEepromImageFault : public testing::TestWithParam<Fault> {
protected:
    test_support::TempDirectory directory_;
};

TEST_P(SaveEepromImageFault, EndsAtTheFailingStepAndClosesOnce)
{
    const Fault& fault = GetParam();
    FaultyFileSystem file_system(fault.call, fault.nth, fault.error_number);
    EXPECT_EQ(Save("0", "0", "0", file_system), fault.outcome);
    EXPECT_EQ(fs::file_size(kFile), fault.bytes_left);
    EXPECT_EQ(file_system.closes(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveEepromImageFault,
    testing::Values(
        Fault{FaultyFileSystem::Call::Seek, 1, EINVAL, "I/O error 22", 0},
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
