/*
 * Checks the position behind a spinner's arrows, which takes up the number in the field, clamps it
 * to 0 to 100, and then steps. The first table tests this on plain strings; the second passes a
 * fake field to see when the result is written back and how many change events follow. The last
 * tests cover writing directly into a field and stepping with no field at all.
 */
#include "toolkit/SpinnerPosition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StepCase {
    const char* name;
    // An empty text keeps the position, so this many steps of +1 from 0 arrive exactly here; it
    // can be at most 100, as a step beyond fails the assertion.
    int start;               // reached by steps from 0 on an empty field
    std::string field_text;  // what the field shows when the arrow is pressed
    int steps;
    bool moved;
    int position;

    // A failing case is reported by its name.
    friend void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }
};

class SpinnerStep : public testing::TestWithParam<StepCase> {};

TEST_P(SpinnerStep, PicksUpTheFieldThenMovesWithinTheRange)
{
    const StepCase& c = GetParam();
    toolkit::SpinnerPosition position;
    for (int i = 0; i < c.start; ++i) ASSERT_TRUE(position.Step("", +1));
    // The result tells whether the step moved from the number picked up, not from the earlier
    // position: "250" is clamped to 100 and +1 gives false, although the position went from 0 to
    // 100. "-5" is clamped to 0, and +1 gives 1 and true.
    EXPECT_EQ(position.Step(c.field_text, c.steps), c.moved);
    EXPECT_EQ(position.value(), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinnerStep,
    testing::Values(StepCase{"up_from_zero", 0, "0", +1, true, 1},
                    StepCase{"typed_number_picked_up", 0, "50", +1, true, 51},
                    StepCase{"typed_hex_picked_up", 0, "$10", -1, true, 15},
                    StepCase{"no_number_keeps_position", 7, "abc", +1, true, 8},
                    StepCase{"empty_keeps_position", 7, "", -1, true, 6},
                    StepCase{"no_wrap_at_top", 100, "100", +1, false, 100},
                    StepCase{"no_wrap_at_bottom", 0, "0", -1, false, 0},
                    StepCase{"above_range_clamped", 0, "250", +1, false, 100},
                    StepCase{"below_range_clamped", 50, "-5", +1, true, 1},
                    StepCase{"picked_up_at_top_without_moving", 3, "100", +1, false, 100}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// A field that keeps its text and counts what the spinner does with it.
struct FakeField : toolkit::SpinnerField {
    // `writes` counts only texts set, while `changes` also counts events raised without one, so a
    // test can tell the two apart.
    std::string text;
    int writes = 0;
    int changes = 0;

    std::string SpinnerText() const override { return text; }
    void SetSpinnerText(const std::string& written) override
    {
        text = written;
        ++writes;
        ++changes;  // as a field's text changing raises its change event
    }
    void Change() override { ++changes; }
};

struct WriteBackCase {
    const char* name;
    std::string typed;
    int steps;
    bool moved;
    std::string after;  // what the field shows after the step
    int changes;        // change events the step raised

    // A failing case is reported by its name.
    friend void PrintTo(const WriteBackCase& c, std::ostream* out) { *out << c.name; }
};

class SpinnerWriteBackStep : public testing::TestWithParam<WriteBackCase> {};

TEST_P(SpinnerWriteBackStep, WritesThePositionWhereItMoved)
{
    const WriteBackCase& c = GetParam();
    toolkit::SpinnerPosition position;
    FakeField field;
    field.text = c.typed;
    EXPECT_EQ(position.Step(&field, c.steps), c.moved);
    // A step that doesn't move leaves the typed text as it is: "0100" reads as 100, +1 has nowhere
    // to go, and the leading zero stays.
    EXPECT_EQ(field.text, c.after);
    // One change for a step that moved: the write raises it, so a further Change() call would make
    // two.
    EXPECT_EQ(field.changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinnerWriteBackStep,
    testing::Values(WriteBackCase{"typed_number_moved", "42", +1, true, "43", 1},
                    WriteBackCase{"leading_zeros_written_plain", "007", -1, true, "6", 1},
                    WriteBackCase{"at_the_top_left_alone", "0100", +1, false, "0100", 0},
                    WriteBackCase{"at_the_bottom_left_alone", "", -1, false, "", 0}),
    [](const testing::TestParamInfo<WriteBackCase>& info) { return std::string(info.param.name); });

TEST(SpinnerWriteBack, WritingTheTextTheFieldHoldsIsStillAChange)
{
    toolkit::SpinnerPosition position;
    FakeField field;
    field.text = "0";
    // The position starts at 0 and the field already shows "0", so nothing is written and the
    // change is raised through Change() instead.
    position.WriteInto(field);
    EXPECT_EQ(field.writes, 0);
    EXPECT_EQ(field.changes, 1);
}

TEST(SpinnerWriteBack, WithoutAFieldTheStepMovesThePositionAlone)
{
    toolkit::SpinnerPosition position;
    // With a null field there is no text to pick up, so the step starts from the position held,
    // here 0.
    EXPECT_TRUE(position.Step(nullptr, +1));
    EXPECT_EQ(position.value(), 1);
}

}  // namespace
