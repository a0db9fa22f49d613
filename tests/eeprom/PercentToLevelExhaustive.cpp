// Checks every 32-bit percentage against the extended-precision model.
#include "eeprom/PercentToLevel.h"
#include "support/LevelModel.h"

#include <cstdint>
#include <cstdio>

int main()
{
    if (!test_support::HasExtendedLongDouble) {
        std::puts("skipped: no 80-bit long double here");
        return 0;
    }
    std::uint64_t mismatches = 0;
    std::int64_t percent = INT32_MIN;
    for (; percent <= INT32_MAX; ++percent) {
        const auto p = static_cast<std::int32_t>(percent);
        if (eeprom::PercentToLevel(p) != test_support::ExtendedPrecisionLevel(p)) {
            if (++mismatches <= 10) std::printf("mismatch at %d\n", p);
        }
    }
    std::printf("%llu mismatches in %lld inputs\n", static_cast<unsigned long long>(mismatches),
                static_cast<long long>(percent - INT32_MIN));
    return mismatches == 0 ? 0 : 1;
}
