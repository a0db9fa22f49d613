// Fuzzes the text-to-integer conversion against an independent reference,
// and the level of every value it yields.
#include "eeprom/PercentToLevel.h"
#include "ReferenceConversion.h"
#include "runtime/ConvertError.h"
#include "runtime/StrToInt.h"
#include "support/LevelModel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Aborting makes the fuzzer keep the failing input. Only the size of the text is printed, because
// the text may hold arbitrary bytes.
[[noreturn]] void Fail(const std::string& text, const char* what)
{
    std::fprintf(stderr, "mismatch (%s) for text of %zu bytes\n", what, text.size());
    std::abort();
}

void CheckLevel(std::int32_t percent)
{
    const std::uint8_t level = eeprom::PercentToLevel(percent);
    if (level != test_support::ExtendedPrecisionLevel(percent))
        Fail(std::to_string(percent), "level against the extended-precision model");
    // Among all integers n with n = level modulo 256, the one nearest to
    // percent x 2.55 is within half of it: |20n - 51 percent| <= 10.
    const long long product = 51LL * percent;
    // Rounds product / 20 half away from zero, which can miss a tie by one, so both neighbours are
    // tried as well. For 30 percent the product is 1530 and this gives 77; the loop meets 76
    // first, at distance -10 and even, and accepts it: 76.5 goes to 76.
    const long long nearest = (product >= 0 ? product + 10 : product - 10) / 20;
    for (long long n = nearest - 1; n <= nearest + 1; ++n) {
        const long long distance = 20 * n - product;
        if (distance >= -10 && distance <= 10 && ((distance != 10 && distance != -10) || n % 2 == 0)) {
            // The mask wraps negative integers too: -5 percent gives n = -13, whose low 8 bits are
            // 243.
            if (static_cast<std::uint8_t>(n & 0xFF) != level) Fail(std::to_string(percent), "level");
            return;
        }
    }
    Fail(std::to_string(percent), "no nearest level");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built from pointer and size, so NUL bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto value = runtime::TryStrToInt(text);
    if (value != fuzz_reference::Convert(text)) Fail(text, "conversion");
    if (value) {
        if (runtime::StrToInt(text) != *value) Fail(text, "throwing conversion");
        CheckLevel(*value);
        return 0;
    }
    try {
        runtime::StrToInt(text);
        // Fail aborts and does not throw, so the handler below cannot swallow it.
        Fail(text, "no failure");
    } catch (const runtime::ConvertError& error) {
        const std::string expected = "'" + text + "' is not a valid integer value";
        const std::string message = error.what();
        // StrToInt shows a NUL as another symbol, so for such a text only the end of the message
        // is compared.
        if (text.find('\0') == std::string::npos ? message != expected
                                                 : !message.ends_with("' is not a valid integer value"))
            Fail(text, "message");
    }
    return 0;
}
