#pragma once

// The brightness field's rule as the user meets it, one table for every
// platform's window test: each platform drives its own controls through it.
// Texts are UTF-8.

#include <ostream>

namespace test_support {

// A text pasted over the whole of a field (the middle one) that held `before`.
struct PastedRuleCase {
    const char* name;
    const char* before;
    const char* pasted;
    const char* after;
    bool red;
    // The text the error box quotes as no integer; "" where no box appears.
    const char* refused;

    // A failing case is reported by its name.
    friend void PrintTo(const PastedRuleCase& rule, std::ostream* out) { *out << rule.name; }
};

inline constexpr PastedRuleCase kPastedRuleCases[] = {
    {"emptied", "5", "", "0", true, ""},
    {"100_stays", "0", "100", "100", false, ""},
    {"101_reset", "5", "101", "0", true, ""},
    {"hex_above_100_reset", "5", "$65", "0", true, ""},
    {"5_stays", "0", "5", "5", false, ""},
    {"back_to_0", "5", "0", "0", true, ""},
    {"00_not_red", "0", "00", "00", false, ""},
    {"007_not_red", "0", "007", "007", false, ""},
    {"negative_reset", "5", "-5", "0", true, ""},
    {"most_negative_reset", "5", "-2147483648", "0", true, ""},
    {"plus_sign", "0", "+5", "+5", false, ""},
    {"dollar_hex", "0", "$64", "$64", false, ""},
    {"x_hex", "0", "x64", "x64", false, ""},
    {"leading_blank", "0", " 5", " 5", false, ""},
    {"trailing_blank_was_red", "0", "5 ", "5 ", true, "5 "},
    {"trailing_blank_was_plain", "7", "5 ", "5 ", false, "5 "},
    {"overflow", "7", "2147483648", "2147483648", false, "2147483648"},
    {"cyrillic", "0", "пять", "пять", true, "пять"},
};

// Keys typed into the focused first field, whose "0" starts selected: each
// character a key, B for Backspace.
struct TypedRuleCase {
    const char* name;
    const char* keys;
    const char* text;
    bool red;
    // Only the rule's own reset (or the start's selection, where no digit
    // came) leaves a selection behind.
    const char* selected;

    friend void PrintTo(const TypedRuleCase& rule, std::ostream* out) { *out << rule.name; }
};

inline constexpr TypedRuleCase kTypedRuleCases[] = {
    {"last_digit_deleted_then_7", "5B7", "7", false, ""},
    {"last_digit_deleted", "5B", "0", true, "0"},
    {"101_then_7", "1017", "7", false, ""},
    {"150_then_99", "15099", "99", false, ""},
    {"typed_digits_stay_unselected", "57", "57", false, ""},
    {"a_typed_0_is_the_users", "00", "00", false, ""},
    {"typed_100_stays", "100", "100", false, ""},
    {"letters_swallowed", "a-", "0", true, "0"},
};

}  // namespace test_support
