// The installed program as a user starts it.
#include "support/RunProgram.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The program run with the probe in it: what the probe printed, in the
// order it saw it, the start-up state first.
struct ProbedRun {
    test_support::TempDirectory directory;
    test_support::ProgramRun run;
    std::string start_state, save;

    ProbedRun()
    {
        const std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen",
                                                   std::string("LD_PRELOAD=") + TORMIK_PROBE};
        run = test_support::RunProgram(TORMIK_PROGRAM, {}, test_support::kCapture, "/dev/null",
                                       &environment);
        const std::size_t saving = run.out.find("written at start:");
        start_state = run.out.substr(0, saving);
        save = saving == std::string::npos ? "" : run.out.substr(saving);
    }
};

// Placed by the window itself, before the window system activates it and
// Qt would choose a focus of its own.
TEST(Program, AppearsWithTheFirstFieldFocusedAndSelectedAndTheZerosRed)
{
    const ProbedRun probed;
    EXPECT_EQ(probed.start_state,
              "focus at start: E_min\n"
              "selected at start: 0\n"
              "fields at start: #ff0000 #ff0000 #ff0000\n");
}

TEST(Program, SavesFromItsWindowUnderItsOwnTitleAndEndsWithZero)
{
    const ProbedRun probed;
    EXPECT_EQ(probed.save,
              "written at start: no\n"
              "box title: Project_tormik\n"
              "box text: Сохранение завершено!! Файл находится в папке с программой. Имя: "
              "generated_eeprom.bin\n");
    EXPECT_EQ(probed.run.exit_code, 0) << probed.run.err;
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
