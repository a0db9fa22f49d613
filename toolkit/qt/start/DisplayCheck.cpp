#include "toolkit/qt/start/DisplayCheck.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace toolkit::native {
namespace {

struct Display {
    enum class Kind { X, Wayland } kind;
    std::string name;
};

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt's platform as named on the command line or in the environment; empty
// where it is left to Qt's default.
std::string NamedPlatform(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return argv[i + 1];
    return Variable("QT_QPA_PLATFORM");
}

// The displays Qt's default opens, in its order: Wayland where
// WAYLAND_DISPLAY is set, X where DISPLAY is.
std::vector<Display> DefaultDisplays()
{
    std::vector<Display> displays;
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    const std::string x = Variable("DISPLAY");
    if (!wayland.empty()) displays.push_back({Display::Kind::Wayland, wayland});
    if (!x.empty()) displays.push_back({Display::Kind::X, x});
    return displays;
}

// What a call writes to standard error, kept from it: the X library writes
// there the reason an X server gives for refusing a connection.
class StandardErrorKept {
public:
    StandardErrorKept()
        : kept_(::memfd_create("kept standard error", MFD_CLOEXEC)),
          saved_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0))
    {
        if (kept_ >= 0 && saved_ >= 0) ::dup2(kept_, STDERR_FILENO);
    }
    ~StandardErrorKept()
    {
        if (kept_ >= 0 && saved_ >= 0) ::dup2(saved_, STDERR_FILENO);
        if (saved_ >= 0) ::close(saved_);
        if (kept_ >= 0) ::close(kept_);
    }
    StandardErrorKept(const StandardErrorKept&) = delete;
    StandardErrorKept& operator=(const StandardErrorKept&) = delete;

    // What was written, its last line break aside.
    std::string Text() const
    {
        std::string text;
        char buffer[256];
        ssize_t got;
        for (off_t at = 0; (got = ::pread(kept_, buffer, sizeof buffer, at)) > 0; at += got)
            text.append(buffer, static_cast<std::size_t>(got));
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        return text;
    }

private:
    int kept_;
    int saved_;
};

// Why no window can be opened on the X display, or "".
std::string XFailure(const std::string& name)
{
    int error = 0;
    std::string said;
    {
        const StandardErrorKept kept;
        xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
        error = xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        said = kept.Text();
    }
    if (!error) return "";
    if (error == XCB_CONN_CLOSED_PARSE_ERR) return "not the name of a display";
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN) return "its X server has no such screen";
    if (!said.empty()) return "its X server refused the connection: " + said;
    return "no X server answers there";
}

// Why no window can be opened on the Wayland display, or "".
std::string WaylandFailure(const std::string& name)
{
    std::string path = name;
    if (name.front() != '/') {
        const std::string folder = Variable("XDG_RUNTIME_DIR");
        if (folder.empty()) return "XDG_RUNTIME_DIR, where its socket would be, is not set";
        path = folder + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return "its socket's path is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return std::strerror(errno);
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    ::close(socket);
    if (connected) return "";
    if (error == ENOENT) return "there is no socket " + path;
    if (error == ECONNREFUSED) return "no compositor answers at " + path;
    return path + ": " + std::strerror(error);
}

std::string Described(const Display& display)
{
    return (display.kind == Display::Kind::X ? "the X display " : "the Wayland display ") +
           display.name;
}

}  // namespace

void RequireDisplay(int argc, char** argv)
{
    // A platform named is Qt's to start, with its own fallbacks; where none
    // starts, StartMessages says so.
    if (!NamedPlatform(argc, argv).empty()) return;
    const std::vector<Display> displays = DefaultDisplays();
    if (displays.empty())
        throw std::runtime_error(
            "there is no display to open the window on (neither DISPLAY nor "
            "WAYLAND_DISPLAY is set); start it from a desktop session");
    std::string failures;
    for (const Display& display : displays) {
        const std::string failure =
            display.kind == Display::Kind::X ? XFailure(display.name) : WaylandFailure(display.name);
        if (failure.empty()) return;
        failures += (failures.empty() ? "" : ", nor on ") + Described(display) + " (" + failure + ")";
    }
    throw std::runtime_error("cannot open the window on " + failures +
                             "; start it from a desktop session, or set DISPLAY or WAYLAND_DISPLAY "
                             "to a display that runs");
}

std::string NamedDisplay(int argc, char** argv)
{
    const std::string platform = NamedPlatform(argc, argv);
    if (!platform.empty()) return "the platform " + platform;
    std::string named;
    for (const Display& display : DefaultDisplays())
        named += (named.empty() ? "" : " or ") + Described(display);
    return named;
}

}  // namespace toolkit::native
