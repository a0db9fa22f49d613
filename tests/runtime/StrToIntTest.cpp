/*
 * Checks the conversion of text to a 32-bit integer through its two entry points: TryStrToInt
 * answers an empty optional for bad text, while StrToInt throws a ConvertError that quotes it. The
 * valid and invalid tables run through both, so the two must agree on what they accept.
 */
#include "runtime/ConvertError.h"
#include "runtime/StrToInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct Valid {
    std::string text;
    std::int32_t value;

    friend void PrintTo(const Valid& v, std::ostream* os) { *os << '"' << v.text << '"'; }
};

class StrToIntValid : public testing::TestWithParam<Valid> {};

TEST_P(StrToIntValid, ConvertsToItsValue)
{
    EXPECT_EQ(runtime::StrToInt(GetParam().text), GetParam().value);
    EXPECT_EQ(runtime::TryStrToInt(GetParam().text), GetParam().value);
}

// Spaces may lead, then one sign, then decimal digits or hex digits after $, x or 0x. Decimals
// must fit the signed range, but hex may fill all 32 bits and is read as two's complement:
// $FFFFFFFF is -1. The minus is applied after that, so -$FFFFFFFF is 1, and -$80000000 wraps back
// to INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntValid,
    testing::Values(Valid{"0", 0}, Valid{"5", 5}, Valid{"100", 100}, Valid{"007", 7}, Valid{"00", 0},
                    Valid{"-0", 0}, Valid{"+5", 5}, Valid{"-5", -5}, Valid{"   42", 42},
                    Valid{" -1", -1}, Valid{"2147483647", INT_MAX}, Valid{"-2147483648", INT_MIN},
                    Valid{"000000000000000000002147483647", INT_MAX}, Valid{"$64", 100},
                    Valid{"x64", 100}, Valid{"X64", 100}, Valid{"0x64", 100}, Valid{"0X64", 100},
                    Valid{"$aBcD", 0xABCD}, Valid{"$0000000000FF", 255}, Valid{"$7FFFFFFF", INT_MAX},
                    Valid{"$80000000", INT_MIN}, Valid{"$FFFFFFFF", -1}, Valid{"-$80000000", INT_MIN},
                    Valid{"-$FFFFFFFF", 1}, Valid{"-0x10", -16}, Valid{"+x10", 16},
                    Valid{"  -$1", -1}));

class StrToIntInvalid : public testing::TestWithParam<std::string> {};

TEST_P(StrToIntInvalid, FailsWithTheTextInTheMessage)
{
    const std::string& text = GetParam();
    EXPECT_EQ(runtime::TryStrToInt(text), std::nullopt);
    try {
        runtime::StrToInt(text);
        // Reached only if nothing was thrown; an exception of another type passes the handler and
        // fails the test as well.
        FAIL() << "converted '" << text << "'";
    } catch (const runtime::ConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
}

// Only spaces may lead, and nothing may trail. A prefix or sign without digits is an error, not 0,
// and 2147483648 and -2147483649 lie one past each end of the range.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntInvalid,
                         testing::Values("", " ", "   ", "\t5", "5 ", "5\t", "- 5", "+", "-", "+-5",
                                         "--5", "++5", "0x", "0X", "$", "x", "-$", "$-5", "$ 5", "5a",
                                         "a5", "1e3", "1.0", "1,0", "0x1G", "$100000000", "$0FFFFFFFFF",
                                         "2147483648", "-2147483649", "99999999999999999999", "0b101",
                                         "00x5", "x0x5", "５", "٥", "пять", "12€", "\xff\xfe"));

TEST(StrToIntInvalidBytes, AnEmbeddedNulFailsWithTheWholeMessage)
{
    // The explicit length 2 keeps the NUL in the string. The second literal is split because "\05"
    // would be a single octal escape. In the message U+2400 stands for the NUL, which would
    // otherwise end what() early.
    for (const auto& [text, message] :
         {std::pair{std::string("5\0", 2), "'5\u2400' is not a valid integer value"},
          std::pair{std::string("\0"
                                "5",
                                2),
                    "'\u24005' is not a valid integer value"}}) {
        EXPECT_EQ(runtime::TryStrToInt(text), std::nullopt);
        try {
            runtime::StrToInt(text);
            FAIL();
        } catch (const runtime::ConvertError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(StrToIntMessage, KeepsAUtf8TextByteForByte)
{
    // The percent sign also has to come through as plain text.
    const std::string text = "Яркость 50 %";
    try {
        runtime::StrToInt(text);
        FAIL();
    } catch (const runtime::ConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'Яркость 50 %' is not a valid integer value");
    }
}

}  // namespace
