#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

// Whether `condition` comes true within `timeout`, asked every 50 ms: for
// what another process does in its own time.
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace test_support
