#pragma once

// How a spinner picks up the number typed into its field, one table for
// every platform's toolkit test: the spinner has stepped to 3 (its own last
// position) when `typed` is put into the field, then it steps once in
// `direction`. Texts are UTF-8.

#include <ostream>

namespace test_support {

struct SpinnerPickUpCase {
    const char* name;
    const char* typed;
    int direction;
    const char* after;

    friend void PrintTo(const SpinnerPickUpCase& pick_up, std::ostream* out) { *out << pick_up.name; }
};

inline constexpr SpinnerPickUpCase kSpinnerPickUpCases[] = {
    {"typed_up", "42", +1, "43"},
    {"typed_down", "50", -1, "49"},
    {"leading_zeros", "007", +1, "8"},
    {"plus_sign", "+5", -1, "4"},
    {"dollar_hex_up", "$10", +1, "17"},
    {"dollar_hex_down", "$10", -1, "15"},
    {"negative_clamps_to_0", "-5", +1, "1"},
    {"above_range_clamps_to_100", "150", -1, "99"},
    {"far_above_range", "250", -1, "99"},
    {"at_the_top", "0100", +1, "0100"},
    {"not_a_number_own_position", "5 ", +1, "4"},
    {"letters_own_position", "abc", +1, "4"},
    {"empty_own_position", "", -1, "2"},
};

}  // namespace test_support
