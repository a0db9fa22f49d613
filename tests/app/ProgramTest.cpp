// The installed program as a user starts it.
#include "support/RunProgram.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Program, SavesFromItsWindowUnderItsOwnTitleAndEndsWithZero)
{
    test_support::TempDirectory directory;
    const std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen",
                                               std::string("LD_PRELOAD=") + TORMIK_PROBE};
    const auto run = test_support::RunProgram(TORMIK_PROGRAM, {}, test_support::kCapture, "/dev/null", &environment);
    EXPECT_EQ(run.out,
              "written at start: no\n"
              "box title: Project_tormik\n"
              "box text: Сохранение завершено!! Файл находится в папке с программой. Имя: "
              "generated_eeprom.bin\n");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(std::filesystem::file_size("generated_eeprom.bin"), 9u);
}

TEST(Program, WithoutADisplaySaysSoInOneLineAndExitsWithOne)
{
    test_support::TempDirectory directory;
    const std::vector<std::string> no_environment;
    const auto run =
        test_support::RunProgram(TORMIK_PROGRAM, {}, test_support::kCapture, "/dev/null", &no_environment);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "Project_tormik: there is no display to open the window on "
                       "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists("generated_eeprom.bin"));
}

}  // namespace
