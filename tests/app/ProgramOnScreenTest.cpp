// The real program on a real X screen (the test runs under xvfb-run), with a
// window manager, driven from outside as a user drives it (xdotool) and read
// back from the screen.
#include "support/Eventually.h"
#include "support/RunProgram.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;
using test_support::Eventually;

// xdotool's output; empty where it found nothing.
std::string Xdotool(const std::vector<std::string>& arguments)
{
    return test_support::RunProgram("/usr/bin/xdotool", arguments).out;
}

// The first visible window whose title matches `pattern`, or "".
std::string VisibleWindow(const std::string& pattern)
{
    const std::string found = Xdotool({"search", "--onlyvisible", "--name", pattern});
    return found.substr(0, found.find('\n'));
}

// The descriptor numbers a process holds.
std::set<int> Descriptors(pid_t process)
{
    std::set<int> numbers;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd"))
        numbers.insert(std::stoi(entry.path().filename().string()));
    return numbers;
}

// Whether the window's pixels on the screen are a drawn box: mostly its light
// background, with the dark pixels of a text on it.
bool IsDrawn(const std::string& window)
{
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(std::stoull(window)).toImage();
    if (image.isNull()) return false;
    QHash<QRgb, int> counts;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ++counts[pixel];
            if (qGray(pixel) < 100) ++dark;
        }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    const int all = image.width() * image.height();
    return qGray(background) > 200 && most * 2 > all && dark >= 50;
}

struct Limit {
    const char* name;
    int more;          // descriptors free under the limit besides those open
    bool saves;        // whether a save succeeds at the limit
};

class ProgramOnScreen : public ::testing::TestWithParam<Limit> {
protected:
    static void SetUpTestSuite()
    {
        window_manager_ =
            test_support::StartProgram("/usr/bin/openbox", {}, "/dev/null", "/dev/null");
        // The desktop count is the window manager's: there once it runs. A
        // window mapped while it is still starting may never be shown.
        ASSERT_TRUE(Eventually([] { return !Xdotool({"get_num_desktops"}).empty(); }));
        std::this_thread::sleep_for(1s);
    }

    static void TearDownTestSuite()
    {
        ::kill(window_manager_, SIGTERM);
        ::waitpid(window_manager_, nullptr, 0);
    }

    void TearDown() override
    {
        if (program_ > 0) {
            ::kill(program_, SIGKILL);
            ::waitpid(program_, nullptr, 0);
        }
    }

    // Starts the program on the X screen and answers its main window.
    std::string Start()
    {
        std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb"};
        for (char** entry = environ; *entry; ++entry)
            if (std::string_view(*entry).rfind("QT_QPA_PLATFORM=", 0) != 0)
                environment.push_back(*entry);
        program_ = test_support::StartProgram(TORMIK_PROGRAM, {}, "out.txt", "err.txt", "/dev/null",
                                              &environment);
        std::string window;
        Eventually([&] {
            const std::string found = Xdotool(
                {"search", "--onlyvisible", "--pid", std::to_string(program_), "--name", "EEPROM"});
            window = found.substr(0, found.find('\n'));
            return !window.empty();
        });
        return window;
    }

    void SetOpenFilesLimit(rlim_t limit)
    {
        rlimit limits{};
        ASSERT_EQ(::prlimit(program_, RLIMIT_NOFILE, nullptr, &limits), 0);
        limits.rlim_cur = limit;
        ASSERT_EQ(::prlimit(program_, RLIMIT_NOFILE, &limits, nullptr), 0);
    }

    // Clicks the save button; the box it shows must be drawn and close on
    // Return. Answers whether the save wrote the image.
    bool SaveAndCloseTheBox(const std::string& window)
    {
        std::filesystem::remove("generated_eeprom.bin");
        // The button's middle; XTest events arrive in order, the move first.
        Xdotool({"mousemove", "--window", window, "315", "164", "click", "1"});
        std::string box;
        EXPECT_TRUE(Eventually([&] { return !(box = VisibleWindow("^Project_tormik$")).empty(); }))
            << "no box; the program's errors: " << test_support::detail::ReadAll("err.txt");
        if (box.empty()) return false;
        EXPECT_TRUE(Eventually([&] { return IsDrawn(box); })) << "the box is not drawn";
        Xdotool({"windowactivate", "--sync", box});
        Xdotool({"key", "Return"});
        EXPECT_TRUE(Eventually([] { return VisibleWindow("^Project_tormik$").empty(); }))
            << "Return did not close the box";
        return std::filesystem::exists("generated_eeprom.bin") &&
               std::filesystem::file_size("generated_eeprom.bin") == 9;
    }

    static pid_t window_manager_;
    pid_t program_ = -1;
};

pid_t ProgramOnScreen::window_manager_ = -1;

TEST_P(ProgramOnScreen, EveryBoxIsDrawnAndAnswersAtTheDescriptorLimit)
{
#ifdef TORMIK_SANITIZED
    // UndefinedBehaviorSanitizer checks each dynamic type it meets for the
    // first time by probing memory through a pipe; at the limit there is
    // none, and it reports a fault that is not there (and ends the program).
    GTEST_SKIP() << "the sanitizer itself needs descriptors at the limit";
#endif
    test_support::TempDirectory directory;
    const std::string window = Start();
    ASSERT_FALSE(window.empty()) << test_support::detail::ReadAll("err.txt");
    // Once the window is up and settled, its descriptors are 0 to n - 1:
    // a limit of n + more leaves exactly `more` to open.
    std::this_thread::sleep_for(500ms);
    const std::set<int> open = Descriptors(program_);
    ASSERT_EQ(*open.rbegin(), static_cast<int>(open.size()) - 1) << "descriptors with a gap";
    rlimit own{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &own), 0);
    SetOpenFilesLimit(open.size() + GetParam().more);

    EXPECT_EQ(SaveAndCloseTheBox(window), GetParam().saves);
    // The box gave back what it had, and the next one is the same.
    EXPECT_EQ(SaveAndCloseTheBox(window), GetParam().saves);
    // With the limit raised again, the program saves as before.
    SetOpenFilesLimit(own.rlim_cur);
    EXPECT_TRUE(SaveAndCloseTheBox(window));

    // The window closes as a user closes it, and the program ends well.
    Xdotool({"windowactivate", "--sync", window});
    Xdotool({"key", "alt+F4"});
    int status = -1;
    EXPECT_TRUE(Eventually([&] { return ::waitpid(program_, &status, WNOHANG) == program_; }));
    EXPECT_EQ(test_support::ExitCode(status), 0) << test_support::detail::ReadAll("err.txt");
    program_ = -1;
}

INSTANTIATE_TEST_SUITE_P(, ProgramOnScreen,
                         ::testing::Values(Limit{"OneMoreThanOpen", 1, true},
                                           Limit{"ExactlyThoseOpen", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    // Reads the screen back; the test's own process shows no window.
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
