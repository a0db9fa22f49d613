// The real program on a real X screen (the test runs under
// scripts/on-xvfb.sh), with a window manager, driven from outside as a user
// drives it (xdotool) and read back from the screen.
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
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

// The threads a process runs; none once it has ended.
size_t Threads(pid_t process)
{
    std::error_code error;
    size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(process) + "/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

// Whether the window's pixels on the screen are a drawn box: mostly its light
// background, with the dark pixels of a text on it.
bool IsDrawn(const std::string& window)
{
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(std::stoull(window)).toImage();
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

// Each limit is met this many times: what starts later than the window (a
// thread, a connection) would meet it at another moment each time.
constexpr int kRounds = 3;

struct Limit {
    const char* name;
    int more;    // descriptors free under the limit besides those open
    bool saves;  // whether a save succeeds at the limit

    // A failing case is reported by its name.
    friend void PrintTo(const Limit& c, std::ostream* out) { *out << c.name; }
};

// The program's start: its main window, or how it ended where it ended
// without one.
struct Started {
    std::string window;
    std::optional<int> exit_code;
};

class ProgramOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window_manager_ = test_support::StartProgram("/usr/bin/openbox", {}, "/dev/null", "/dev/null");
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

    void SetUp() override
    {
#ifdef TORMIK_SANITIZED
        // UndefinedBehaviorSanitizer checks each dynamic type it meets for the
        // first time by probing memory through a pipe, and the sanitizers
        // read their own files as the program starts: at the limit there is
        // no descriptor for them, and they end the program themselves.
        GTEST_SKIP() << "the sanitizers themselves need descriptors at the limit";
#endif
    }

    void TearDown() override
    {
        if (program_ > 0) {
            ::kill(program_, SIGKILL);
            ::waitpid(program_, nullptr, 0);
        }
    }

    // Starts the program on the X screen, under `limit` (as prlimit sets it
    // from outside) where one is given.
    Started Start(std::optional<rlimit> limit = {})
    {
        std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb"};
        for (char** entry = environ; *entry; ++entry)
            if (std::string_view(*entry).rfind("QT_QPA_PLATFORM=", 0) != 0)
                environment.push_back(*entry);
        std::string launcher = TORMIK_PROGRAM;
        std::vector<std::string> arguments;
        if (limit) {
            launcher = "/usr/bin/prlimit";
            arguments = {
                "--nofile=" + std::to_string(limit->rlim_cur) + ":" + std::to_string(limit->rlim_max),
                "--", TORMIK_PROGRAM};
        }
        program_ = test_support::StartProgram(launcher, arguments, "out.txt", "err.txt", "/dev/null",
                                              &environment);
        Started started;
        Eventually(
            [&] {
                int status = 0;
                if (::waitpid(program_, &status, WNOHANG) == program_) {
                    started.exit_code = test_support::ExitCode(status);
                    program_ = -1;
                    return true;
                }
                const std::string found = Xdotool(
                    {"search", "--onlyvisible", "--pid", std::to_string(program_), "--name", "EEPROM"});
                started.window = found.substr(0, found.find('\n'));
                return !started.window.empty();
            },
            20s);
        return started;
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

    // The window closes as a user closes it, and the program ends well.
    void CloseAndExpectExitZero(const std::string& window)
    {
        Xdotool({"windowactivate", "--sync", window});
        Xdotool({"key", "alt+F4"});
        int status = -1;
        EXPECT_TRUE(Eventually([&] { return ::waitpid(program_, &status, WNOHANG) == program_; }));
        EXPECT_EQ(test_support::ExitCode(status), 0) << test_support::detail::ReadAll("err.txt");
        program_ = -1;
    }

    static pid_t window_manager_;
    pid_t program_ = -1;
};

pid_t ProgramOnScreen::window_manager_ = -1;

// True where this arm64 test, and so the program, runs under qemu-user on
// an x86 processor: qemu passes the kernel's /proc/cpuinfo through, which
// then describes that processor, not an ARM one.
bool UnderQemu()
{
#if defined(__aarch64__)
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);)
        if (line.rfind("vendor_id", 0) == 0) return true;
#endif
    return false;
}

// The descriptors the program says it needs in its line, where that is all
// it wrote; 0 otherwise.
int NeededAccordingTo(const std::string& written, rlim_t limit)
{
    const std::regex line("Project_tormik: cannot start: the open-files limit is " +
                          std::to_string(limit) +
                          " and the window needs ([0-9]+) descriptors; raise it \\(ulimit -n \\1\\)\n");
    std::smatch match;
    return std::regex_match(written, match, line) ? std::stoi(match[1]) : 0;
}

// From the lowest limit up to where the window starts, and one beyond: below
// it the program says so in one line of its own, or at 3 the loader does,
// for it cannot load Qt; from it on the window starts and every box answers.
TEST_F(ProgramOnScreen, AtEveryOpenFilesLimitStartsAndWorksOrSaysWhyInOneLine)
{
    test_support::TempDirectory directory;
    int first_started = 0;
    int needed = 0;
    for (rlim_t limit = 3; !first_started || static_cast<int>(limit) <= first_started + 1; ++limit) {
        ASSERT_LE(limit, 64u) << "the window never started";
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE("limit " + std::to_string(limit) + ", round " + std::to_string(round));
            const Started started = Start(rlimit{limit, limit});
            const std::string written = test_support::detail::ReadAll("err.txt");
            if (!started.window.empty()) {
                if (!first_started) first_started = static_cast<int>(limit);
                EXPECT_TRUE(SaveAndCloseTheBox(started.window));
                CloseAndExpectExitZero(started.window);
                continue;
            }
            ASSERT_TRUE(started.exit_code) << "neither a window nor an end: " << written;
            ASSERT_FALSE(first_started)
                << "refused after starting at " << first_started << ": " << written;
            if (limit == 3) {
                if (UnderQemu()) {
                    // qemu-user opens files of its own before the program's
                    // loader runs: with three descriptors it cannot load it.
                    EXPECT_NE(*started.exit_code, 0) << written;
                    continue;
                }
                EXPECT_EQ(*started.exit_code, 127) << written;
                EXPECT_NE(written.find("error while loading shared libraries"), std::string::npos)
                    << written;
                continue;
            }
            EXPECT_EQ(*started.exit_code, 1) << written;
            const int said = NeededAccordingTo(written, limit);
            EXPECT_GT(said, static_cast<int>(limit)) << written;
            if (needed) {
                EXPECT_EQ(said, needed);
            }
            needed = said;
        }
    }
    // It needs what it says.
    EXPECT_EQ(first_started, needed);
}

// Where only the soft limit is too low, the window raises it to what it
// needs and starts; its hard limit is left as it was.
TEST_F(ProgramOnScreen, RaisesASoftLimitBelowItsNeedsAsFarAsThem)
{
    test_support::TempDirectory directory;
    ASSERT_TRUE(Start(rlimit{4, 4}).exit_code);
    const int needed = NeededAccordingTo(test_support::detail::ReadAll("err.txt"), 4);
    ASSERT_GT(needed, 4) << test_support::detail::ReadAll("err.txt");
    rlimit own{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &own), 0);
    const Started started = Start(rlimit{4, own.rlim_max});
    ASSERT_FALSE(started.window.empty()) << test_support::detail::ReadAll("err.txt");
    rlimit raised{};
    ASSERT_EQ(::prlimit(program_, RLIMIT_NOFILE, nullptr, &raised), 0);
    EXPECT_EQ(raised.rlim_cur, static_cast<rlim_t>(needed));
    EXPECT_EQ(raised.rlim_max, own.rlim_max);
    EXPECT_TRUE(SaveAndCloseTheBox(started.window));
    CloseAndExpectExitZero(started.window);
}

class ProgramOnScreenAtTheLimit : public ProgramOnScreen,
                                  public ::testing::WithParamInterface<Limit> {};

// The limit lowered from outside once the window runs: to the descriptors it
// holds, or one or two more. The window is resized, and the save fails with
// the limit, or takes the last descriptor; either way its box is drawn and
// answers.
TEST_P(ProgramOnScreenAtTheLimit, EveryBoxIsDrawnAndAnswers)
{
    test_support::TempDirectory directory;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Started started = Start();
        ASSERT_FALSE(started.window.empty()) << test_support::detail::ReadAll("err.txt");
        // Once the window is up and settled, its descriptors are 0 to n - 1:
        // a limit of n + more leaves exactly `more` to open.
        std::this_thread::sleep_for(500ms);
        const std::set<int> open = Descriptors(program_);
        ASSERT_EQ(*open.rbegin(), static_cast<int>(open.size()) - 1) << "descriptors with a gap";
        // A thread made later needs a descriptor for its event loop, which
        // the limit may not leave it: every one is there by now.
        const size_t threads = Threads(program_);
        rlimit own{};
        ASSERT_EQ(::prlimit(program_, RLIMIT_NOFILE, nullptr, &own), 0);
        SetOpenFilesLimit(open.size() + GetParam().more);
        // A larger window needs a larger backing store, whose memory takes
        // no descriptor: the window goes on answering.
        Xdotool({"windowsize", "--sync", started.window, "800", "450"});

        EXPECT_EQ(SaveAndCloseTheBox(started.window), GetParam().saves);
        // The box gave back what it had, and the next one is the same.
        EXPECT_EQ(SaveAndCloseTheBox(started.window), GetParam().saves);
        EXPECT_EQ(Threads(program_), threads) << "threads made after the start";
        // With the limit raised again, the program saves as before.
        SetOpenFilesLimit(own.rlim_cur);
        EXPECT_TRUE(SaveAndCloseTheBox(started.window));
        CloseAndExpectExitZero(started.window);
    }
}

INSTANTIATE_TEST_SUITE_P(, ProgramOnScreenAtTheLimit,
                         ::testing::Values(Limit{"ExactlyThoseOpen", 0, false},
                                           Limit{"OneMoreThanOpen", 1, true},
                                           Limit{"TwoMoreThanOpen", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A session bus of the test's own, as a desktop has one, with its socket
// and what it starts in `folder`.
class SessionBus {
public:
    explicit SessionBus(const std::filesystem::path& folder)
        : address_("unix:path=" + (folder / "bus").string())
    {
        std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + folder.string(),
                                             "HOME=" + folder.string()};
        for (const char* name : {"PATH", "DISPLAY"})
            if (const char* value = std::getenv(name))
                environment.push_back(std::string(name) + "=" + value);
        daemon_ = test_support::StartProgram("/usr/bin/dbus-daemon",
                                             {"--session", "--nofork", "--address=" + address_},
                                             "/dev/null", "/dev/null", "/dev/null", &environment);
        Eventually([&] { return std::filesystem::exists(folder / "bus"); });
    }
    ~SessionBus()
    {
        ::kill(daemon_, SIGTERM);
        ::waitpid(daemon_, nullptr, 0);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& address() const { return address_; }

    // Has the bus start the accessibility bus, as a screen reader does.
    void StartAccessibilityBus() const
    {
        const std::vector<std::string> environment{"DBUS_SESSION_BUS_ADDRESS=" + address_};
        test_support::RunProgram("/usr/bin/dbus-send",
                                 {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                  "org.a11y.Bus.GetAddress"},
                                 "/dev/null", "/dev/null", &environment);
    }

private:
    std::string address_;
    pid_t daemon_ = -1;
};

struct Buses {
    const char* name;
    bool accessibility;  // a screen reader's accessibility bus besides the session bus
    rlim_t least;        // one more than the connections: the least limit that holds
};

void PrintTo(const Buses& buses, std::ostream* out)
{
    *out << buses.name;
}

class ProgramOnScreenWithBuses : public ProgramOnScreen, public ::testing::WithParamInterface<Buses> {};

// Linux lets no thread wait on more descriptors than the open-files limit,
// and the window's D-Bus thread waits on its wake-up and on each bus at
// once: lowered from outside to one more than the buses, the limit still
// leaves every box drawn and answering, the window closing with 0, and
// nothing written on standard error from then on.
TEST_P(ProgramOnScreenWithBuses, WorksAtALimitOfOneMoreThanItsBuses)
{
    test_support::TempDirectory directory;
    const SessionBus bus(directory.path());
    if (GetParam().accessibility) {
        bus.StartAccessibilityBus();
        ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    const Started started = Start();
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    ASSERT_FALSE(started.window.empty()) << test_support::detail::ReadAll("err.txt");
    std::this_thread::sleep_for(500ms);
    const std::string written_at_start = test_support::detail::ReadAll("err.txt");
    SetOpenFilesLimit(GetParam().least);
    EXPECT_FALSE(SaveAndCloseTheBox(started.window));
    CloseAndExpectExitZero(started.window);
    EXPECT_EQ(test_support::detail::ReadAll("err.txt"), written_at_start);
}

INSTANTIATE_TEST_SUITE_P(, ProgramOnScreenWithBuses,
                         ::testing::Values(Buses{"SessionBus", false, 2},
                                           Buses{"SessionAndAccessibilityBuses", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    // Reads the screen back; the test's own process shows no window.
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
