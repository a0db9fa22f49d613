// Checks every 32-bit percentage against the extended-precision model, the
// range split among the machine's cores. The model is checked first on the
// rows where a wrong precision or rounding shows; where long double is not the
// 80-bit format the model needs, the run reports itself skipped.
#include "eeprom/PercentToLevel.h"
#include "support/LevelModel.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// ctest's SKIP_RETURN_CODE for this test.
constexpr int kSkipped = 77;

// Double precision gives 127 for 50 % and 229 for 90 %, rounding halves up
// gives 77 for 30 %: a model wrong in either way fails here.
bool ModelHoldsOnTellingRows()
{
    struct Row {
        std::int32_t percent;
        int level;
    };
    bool holds = true;
    for (const Row row : {Row{30, 76}, Row{50, 128}, Row{90, 230}}) {
        const int level = test_support::ExtendedPrecisionLevel(row.percent);
        if (level != row.level) {
            std::printf("model gives %d for %d %%, not %d\n", level, row.percent, row.level);
            holds = false;
        }
    }
    return holds;
}

}  // namespace

int main()
{
    if (!test_support::HasExtendedLongDouble) {
        std::puts("skipped: long double is not the 80-bit extended format here");
        return kSkipped;
    }
    if (!ModelHoldsOnTellingRows()) return 1;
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
