// Checks every 32-bit percentage against the extended-precision model, the
// range split among the machine's cores. The model holds on every processor
// (it works the format in integers), so nothing here depends on the machine.
#include "eeprom/PercentToLevel.h"
#include "support/LevelModel.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

int main()
{
    constexpr std::int64_t kFirst = INT32_MIN;
    constexpr std::int64_t kCount = std::int64_t{1} << 32;
    const std::int64_t workers = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> mismatches{0};
    std::vector<std::thread> threads;
    for (std::int64_t w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            const std::int64_t begin = kFirst + kCount * w / workers;
            const std::int64_t end = kFirst + kCount * (w + 1) / workers;
            for (std::int64_t percent = begin; percent < end; ++percent) {
                const auto p = static_cast<std::int32_t>(percent);
                if (eeprom::PercentToLevel(p) != test_support::ExtendedPrecisionLevel(p) &&
                    ++mismatches <= 10)
                    std::printf("mismatch at %d\n", p);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::printf("%llu mismatches in %lld inputs\n", static_cast<unsigned long long>(mismatches.load()),
                static_cast<long long>(kCount));
    return mismatches == 0 ? 0 : 1;
}
