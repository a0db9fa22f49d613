/*
 * Checks the shortening of long messages: up to 400 characters pass unchanged, and longer ones
 * keep the first and last 200 around one ellipsis. Lengths count in characters, not bytes, and a
 * cut must not split a UTF-8 sequence.
 */
#include "runtime/ShortenedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The number of code points of a valid UTF-8 text.
std::size_t CodePoints(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts characters:
    // "ж" is D0 B6 and adds one.
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

TEST(Shortened, LeavesMessagesUpToTheLimitAlone)
{
    EXPECT_EQ(runtime::Shortened("short"), "short");
    const std::string limit(400, 'a');
    EXPECT_EQ(runtime::Shortened(limit), limit);
    std::string cyrillic;
    for (int i = 0; i < 400; ++i) cyrillic += "ж";  // 800 bytes, 400 characters
    EXPECT_EQ(runtime::Shortened(cyrillic), cyrillic);
}

TEST(Shortened, KeepsTwoHundredCharactersEitherSideOfOneEllipsis)
{
    // The quote and 199 sevens make the first 200 characters; 170 sevens and the 30 characters
    // from the closing quote on make the last 200. With the ellipsis that is 401.
    const std::string message = "'" + std::string(5000, '7') + "' is not a valid integer value";
    const std::string shown = runtime::Shortened(message);
    EXPECT_EQ(shown, "'" + std::string(199, '7') + "\u2026" + std::string(170, '7') +
                         "' is not a valid integer value");
    EXPECT_EQ(CodePoints(shown), 401u);
}

TEST(Shortened, CutsBetweenWholeCharacters)
{
    // Two-, three- and four-byte characters, shifted so that a cut by bytes
    // would fall inside one.
    for (const std::string character : {"ж", "\u20AC", "\U0001F600"}) {
        for (const std::string prefix : {"", "x", "xy"}) {
            std::string message = prefix;
            for (int i = 0; i < 500; ++i) message += character;
            const std::string shown = runtime::Shortened(message);
            EXPECT_EQ(CodePoints(shown), 401u);
            const std::size_t ellipsis = shown.find("\u2026");
            ASSERT_NE(ellipsis, std::string::npos);
            EXPECT_EQ(shown.substr(0, prefix.size()), prefix);
            // Both sides are whole runs of the character.
            const std::string head = shown.substr(prefix.size(), ellipsis - prefix.size());
            // The ellipsis takes three bytes in UTF-8.
            const std::string tail = shown.substr(ellipsis + 3);
            EXPECT_EQ(head.size() % character.size(), 0u);
            EXPECT_EQ(tail.size() % character.size(), 0u);
            // The length alone would not show a tail that starts inside a character but still has
            // a multiple of its size, so the first character is compared too.
            EXPECT_EQ(tail.substr(0, character.size()), character);
        }
    }
}

TEST(Shortened, KeepsBytesThatAreNoCharacter)
{
    // Over the limit, so the text really is cut; the invalid bytes at both ends must come through
    // neither dropped nor replaced.
    std::string message(600, 'a');
    message[0] = '\xFF';
    message[599] = '\x80';
    const std::string shown = runtime::Shortened(message);
    EXPECT_EQ(shown.front(), '\xFF');
    EXPECT_EQ(shown.back(), '\x80');
}

}  // namespace
