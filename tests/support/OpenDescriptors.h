#pragma once

#include <filesystem>
#include <iterator>

namespace test_support {

// The number of descriptors the process holds open.
inline long OpenDescriptorCount()
{
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    // The iterator holds one descriptor of its own while counting.
    return static_cast<long>(std::distance(begin(entries), end(entries))) - 1;
}

}  // namespace test_support
