#include "toolkit/qt/start/DescriptorLimit.h"

#include "toolkit/qt/start/DescriptorReserve.h"

#include <sys/resource.h>

#include <stdexcept>
#include <string>

namespace toolkit::native {
namespace {

// What starting the window takes beyond what the process holds when it
// begins, measured under an X server with a window manager: five for good
// (the X connection, and the descriptor of each thread's event loop: the
// main thread's, the X event reader's, the accessibility bus's and the one
// paint worker's), and three at once besides while the start loads a plugin
// or reads the font configuration. Two more are room for a desktop's
// session bus and input method, which take theirs as they connect.
constexpr int kStartNeeds = 10;
// The save's own file.
constexpr int kSaveNeeds = 1;

}  // namespace

void RequireDescriptorsToStart()
{
    const int listed = OpenDescriptors();
    // Unlisted (no /proc): the standard three.
    const rlim_t open = static_cast<rlim_t>(listed < 0 ? 3 : listed);
    const rlim_t needed = open + kStartNeeds + DescriptorReserve::Count + kSaveNeeds;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed) return;
    if (limit.rlim_max >= needed) {
        limit.rlim_cur = needed;
        if (::setrlimit(RLIMIT_NOFILE, &limit) == 0) return;
    }
    const std::string wanted = std::to_string(needed);
    throw std::runtime_error("cannot start: the open-files limit is " + std::to_string(limit.rlim_max) +
                             " and the window needs " + wanted + " descriptors; raise it (ulimit -n " +
                             wanted + ")");
}

}  // namespace toolkit::native
