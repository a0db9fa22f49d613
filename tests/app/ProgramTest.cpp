// The installed program as a user starts it.
#include "support/RunProgram.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {

// A local X display number that no server holds.
std::string UnusedLocalDisplay()
{
    int number = 5000;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    return ":" + std::to_string(number);
}

// The program run with the probe in it: what the probe printed, in the
// order it saw it, the start-up state first.
struct ProbedRun {
    test_support::TempDirectory directory;
    test_support::ProgramRun run;
    std::string start_state, save;

    // On Qt's offscreen platform unless `environment` names another, with
    // these variables alone; started by the bash command `shell` where one
    // is given, in which "$0" is the program and "$1" the probe, to be
    // preloaded into the program alone.
    explicit ProbedRun(std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen"},
                       const std::string& shell = "")
    {
        if (shell.empty()) {
            environment.push_back(std::string("LD_PRELOAD=") + TORMIK_PROBE);
            run = test_support::RunProgram(TORMIK_PROGRAM, {}, test_support::kCapture, "/dev/null",
                                           &environment);
        } else {
            run = test_support::RunProgram("/bin/bash", {"-c", shell, TORMIK_PROGRAM, TORMIK_PROBE},
                                           test_support::kCapture, "/dev/null", &environment);
        }
        const std::size_t saving = run.out.find("written at start:");
        start_state = run.out.substr(0, saving);
        save = saving == std::string::npos ? "" : run.out.substr(saving);
    }
};

// What the probe sees as the window appears.
const std::string kStartState =
    "focus at start: E_min\n"
    "selected at start: 0\n"
    "fields at start: #ff0000 #ff0000 #ff0000\n";

// Placed by the window itself, before the window system activates it and
// Qt would choose a focus of its own.
TEST(Program, AppearsWithTheFirstFieldFocusedAndSelectedAndTheZerosRed)
{
    const ProbedRun probed;
    EXPECT_EQ(probed.start_state, kStartState);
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

// Standard error on a file that may not grow: the first warning cannot be
// written, which ends nothing, and the save fails with the limit's error.
// Standard output goes through a pipe, which the limit does not cut short.
TEST(Program, UnderAFileSizeLimitOfNothingStartsAndShowsTheFailedSave)
{
    const ProbedRun probed(
        {"QT_QPA_PLATFORM=offscreen"},
        R"((ulimit -f 0 && LD_PRELOAD=$1 exec "$0") | /bin/cat; exit ${PIPESTATUS[0]})");
    EXPECT_EQ(probed.run.exit_code, 0);
    EXPECT_EQ(probed.run.err, "");
    EXPECT_EQ(probed.start_state, kStartState);
    EXPECT_EQ(probed.save,
              "written at start: no\n"
              "box title: Project_tormik\n"
              "box text: I/O error 27.\n");
}

// Where a list of platforms is named, Qt takes the first that starts.
TEST(Program, StartsOnTheNextPlatformNamedWhereTheFirstCannotStart)
{
    const ProbedRun probed({"QT_QPA_PLATFORM=xcb;offscreen", "DISPLAY=" + UnusedLocalDisplay()});
    EXPECT_EQ(probed.run.exit_code, 0) << probed.run.err;
    EXPECT_EQ(probed.start_state, kStartState);
}

// A loopback port of X's range (6000 + display) held bound and not listening:
// a connection to it is refused.
class RefusingPort {
public:
    RefusingPort()
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (display_ = 4000; display_ < 5000; ++display_) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + display_));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return;
        }
        throw std::runtime_error("no free port for a refusing display");
    }
    ~RefusingPort() { ::close(socket_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    std::string Display() const { return "127.0.0.1:" + std::to_string(display_); }

protected:
    int socket_ = -1;
    int display_ = 0;
};

// An X server that answers every client with a refusal and the reason a
// server gives where the client brings no authorisation.
class RefusingServer : public RefusingPort {
public:
    RefusingServer()
    {
        ::listen(socket_, 4);
        answering_ = std::thread([this] {
            const std::string reason = "No protocol specified";
            // Failed, the reason's length, protocol 11.0, then the reason in
            // four-byte units.
            std::string answer{'\0', static_cast<char>(reason.size()),           11, 0, 0,
                               0,    static_cast<char>((reason.size() + 3) / 4), 0};
            answer += reason + std::string((4 - reason.size() % 4) % 4, '\0');
            for (int client; (client = ::accept(socket_, nullptr, nullptr)) >= 0;) {
                char request[64];
                if (::read(client, request, sizeof request) > 0)
                    (void)!::write(client, answer.data(), answer.size());
                ::close(client);
            }
        });
    }
    ~RefusingServer()
    {
        ::shutdown(socket_, SHUT_RDWR);
        answering_.join();
    }

private:
    std::thread answering_;
};

const std::string kDoWhat =
    "; start it from a desktop session, or set DISPLAY or WAYLAND_DISPLAY to a display that runs\n";

// The program run in `environment` alone: one line of its own on standard
// error, nothing else, exit code 1, no file.
void ExpectOneLineAndExitOne(const std::vector<std::string>& environment, const std::string& line)
{
    test_support::TempDirectory directory;
    const auto run =
        test_support::RunProgram(TORMIK_PROGRAM, {}, test_support::kCapture, "/dev/null", &environment);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, line);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists("generated_eeprom.bin"));
}

TEST(Program, WithoutADisplaySaysSoInOneLineAndExitsWithOne)
{
    ExpectOneLineAndExitOne({},
                            "Project_tormik: there is no display to open the window on "
                            "(neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a "
                            "desktop session\n");
}

TEST(Program, OnAnXDisplayWithoutServerSaysSoInOneLine)
{
    const std::string display = UnusedLocalDisplay();
    ExpectOneLineAndExitOne({"DISPLAY=" + display},
                            "Project_tormik: cannot open the window on the X display " + display +
                                " (no X server answers there)" + kDoWhat);
}

TEST(Program, OnARefusedConnectionSaysSoInOneLine)
{
    const RefusingPort port;
    ExpectOneLineAndExitOne({"DISPLAY=" + port.Display()},
                            "Project_tormik: cannot open the window on the X display " +
                                port.Display() + " (no X server answers there)" + kDoWhat);
}

// The X library writes the server's reason to standard error itself: it
// comes inside the line instead.
TEST(Program, WhereTheXServerRefusesSaysWhyInOneLine)
{
    const RefusingServer server;
    ExpectOneLineAndExitOne(
        {"DISPLAY=" + server.Display()},
        "Project_tormik: cannot open the window on the X display " + server.Display() +
            " (its X server refused the connection: No protocol specified)" + kDoWhat);
}

TEST(Program, OnAMissingWaylandSocketSaysSoInOneLine)
{
    const test_support::TempDirectory runtime("tormik-runtime");
    const std::string folder = runtime.path().string();
    ExpectOneLineAndExitOne(
        {"WAYLAND_DISPLAY=wayland-tormik", "XDG_RUNTIME_DIR=" + folder},
        "Project_tormik: cannot open the window on the Wayland display wayland-tormik "
        "(there is no socket " +
            folder + "/wayland-tormik)" + kDoWhat);
}

// Both named, neither opens: both are said.
TEST(Program, WhereNeitherDisplayOpensNamesBoth)
{
    const std::string display = UnusedLocalDisplay();
    ExpectOneLineAndExitOne(
        {"DISPLAY=" + display, "WAYLAND_DISPLAY=/nonexistent/wayland-0"},
        "Project_tormik: cannot open the window on the Wayland display "
        "/nonexistent/wayland-0 (there is no socket /nonexistent/wayland-0), nor on "
        "the X display " +
            display + " (no X server answers there)" + kDoWhat);
}

// A platform named is Qt's to start, X's included; where it cannot, Qt's
// own failure becomes one line: no abort, no advice to reinstall.
struct NamedPlatform {
    const char* name;
    std::string platform;
    std::vector<std::string> more_environment;
};

void PrintTo(const NamedPlatform& named, std::ostream* out)
{
    *out << named.name;
}

class ProgramOnANamedPlatform : public ::testing::TestWithParam<NamedPlatform> {};

TEST_P(ProgramOnANamedPlatform, ThatCannotStartSaysSoInOneLine)
{
    std::vector<std::string> environment = GetParam().more_environment;
    environment.push_back("QT_QPA_PLATFORM=" + GetParam().platform);
    ExpectOneLineAndExitOne(
        environment, "Project_tormik: cannot open the window on the platform " + GetParam().platform +
                         ": Qt cannot start its platform there; start it from a desktop "
                         "session, or set QT_QPA_PLATFORM to an installed platform\n");
}

INSTANTIATE_TEST_SUITE_P(
    , ProgramOnANamedPlatform,
    ::testing::Values(NamedPlatform{"NotInstalled", "tormik-none", {}},
                      NamedPlatform{"XWithoutServer", "xcb", {"DISPLAY=" + UnusedLocalDisplay()}},
                      NamedPlatform{
                          "ListOfNone", "xcb;tormik-none", {"DISPLAY=" + UnusedLocalDisplay()}},
                      // It starts, but without a screen to show the window on.
                      NamedPlatform{"FramebufferWithoutScreen", "linuxfb:fb=/nonexistent/fb0", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
