/*
 * Checks the sequence in which Tab should reach a layout's controls, given as indices into that
 * layout. A case supplies tab orders alone; the test builds otherwise identical blank controls
 * from them, so the number and the place in the layout are all that can decide the result.
 */
#include "toolkit/TabOrder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using toolkit::ControlKind;
using toolkit::ControlLayout;

struct TabOrderCase {
    const char* name;
    std::vector<int> tab_orders;  // of the layout's controls, in its order
    // Indices, not tab orders: {7, 3, 10} gives {1, 0, 2}, since the lowest, 3, stands at index 1.
    std::vector<std::size_t> expected;
};

void PrintTo(const TabOrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class TabOrder : public testing::TestWithParam<TabOrderCase> {};

TEST_P(TabOrder, FollowsTheTabOrderAndTheLayoutsOrderBetweenEqualOnes)
{
    const TabOrderCase& c = GetParam();
    std::vector<ControlLayout> controls;
    for (const int tab_order : c.tab_orders)
        controls.push_back({"", ControlKind::NumericEdit, 0, 0, 0, 0, "", tab_order});
    const toolkit::FormLayout layout{"", 0, 0, "", 0, controls};
    EXPECT_EQ(toolkit::InTabOrder(layout), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TabOrder,
    testing::Values(TabOrderCase{"none", {}, {}}, TabOrderCase{"as_stored", {0, 1, 2}, {0, 1, 2}},
                    TabOrderCase{"reversed", {2, 1, 0}, {2, 1, 0}},
                    TabOrderCase{"without_tab_order_left_out", {-1, 1, -1, 0}, {3, 1}},
                    TabOrderCase{"equal_ones_in_the_layouts_order", {1, 0, 1, 0, 1}, {1, 3, 0, 2, 4}},
                    TabOrderCase{"gaps", {7, 3, 10}, {1, 0, 2}}),
    [](const testing::TestParamInfo<TabOrderCase>& info) { return std::string(info.param.name); });

}  // namespace
