/*
 * Saves three number texts and checks both the outcome, "ok" or an error message, and what is then
 * on disk. A good save leaves nine bytes: three scaled values between two runs of 0x7F. The
 * failure tests follow the order of a save, which converts the texts, opens the file, then writes
 * byte by byte and closes. The parameterized fault test gets its cases from the instantiations in
 * the POSIX and Windows tests.
 */
#include "support/SaveTesting.h"

namespace {

using namespace save_testing;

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
    // Not read by the test: constructing it makes a temporary directory current, and the relative
    // kFile then lands there.
    test_support::TempDirectory directory_;
};

TEST_P(SaveEepromImageBytes, WritesTheNineBytes)
{
    const Image& image = GetParam();
    ASSERT_EQ(Save(image.min, image.med, image.max), "ok");
    EXPECT_EQ(ReadBytes(kFile), image.bytes);
}

// Values are scaled by 255/100, rounded with halves going to the even number, and cut to the low
// byte: 30 gives 76.5 and 0x4C, 90 gives 229.5 and 0xE6. Nothing is clamped or sorted: -10 gives
// -26, stored as 0xE6, and 101 gives 258, stored as 0x02.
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
    EXPECT_EQ(Save("0", "0", "2147483648"), "convert: '2147483648' is not a valid integer value");
    EXPECT_EQ(ReadBytes(kFile), kSomeOtherBytes);
}

TEST_F(SaveEepromImage, ABadLastTextCreatesNoFile)
{
    // The first two texts convert, so opening the file before the last conversion would leave one
    // behind.
    EXPECT_EQ(Save("0", "50", "сто"), "convert: 'сто' is not a valid integer value");
    EXPECT_FALSE(fs::exists(fs::symlink_status(kFile)));
}

// --- faults that every system gives alike ---------------------------------

TEST_F(SaveEepromImage, ADirectoryInTheWayIsAccessDenied)
{
    fs::create_directory(kFile);
    EXPECT_EQ(Save("0", "0", "0"), "File access denied");
    EXPECT_TRUE(fs::is_directory(kFile));
}

TEST_F(SaveEepromImage, AMissingFolderIsPathNotFound)
{
    EXPECT_EQ(Save("0", "0", "0", runtime::SystemFileSystem(), "missing/generated_eeprom.bin"),
              "The specified path was not found");
    EXPECT_FALSE(fs::exists("missing"));
}

// --- injected faults ------------------------------------------------------

TEST_F(SaveEepromImage, AShortWriteIsDiskFullAndKeepsTheBytesBeforeIt)
{
    auto file_system = FaultyFileSystem::ShortWriteAt(5);
    EXPECT_EQ(Save("0", "50", "100", file_system), "Disk full");
    EXPECT_EQ(ReadBytes(kFile), (Bytes{0x7F, 0x7F, 0x7F, 0x00}));
    EXPECT_EQ(file_system.closes(), 1);
}

// Each byte has its own seek and write, so a failure at the nth leaves n - 1 bytes: seek 7 leaves
// 6. A failing close leaves all 9, is still reported, and is not tried again.
TEST_P(SaveEepromImageFault, EndsAtTheFailingStepAndClosesOnce)
{
    const Fault& fault = GetParam();
    FaultyFileSystem file_system(fault.call, fault.nth, fault.error_code);
    EXPECT_EQ(Save("0", "0", "0", file_system), fault.outcome);
    EXPECT_EQ(fs::file_size(kFile), fault.bytes_left);
    EXPECT_EQ(file_system.closes(), 1);
}

}  // namespace
