#include "toolkit/AccessibleNames.h"

#include <gtest/gtest.h>

namespace {

using toolkit::Arrow;
using toolkit::ControlKind;

// Two fields, one with a caption; a bold label names nothing, and a button
// attached to a field is no caption.
constexpr toolkit::ControlLayout kControls[] = {
    {"first", ControlKind::NumericEdit, 0, 0, 10, 10, "0", 0},
    {"second", ControlKind::NumericEdit, 0, 0, 10, 10, "0", 1},
    {"button", ControlKind::Button, 0, 0, 10, 10, "Кнопка", 2, false, "second"},
    {"note", ControlKind::Label, 0, 0, 10, 10, "Примечание", -1, true},
    {"caption", ControlKind::Label, 0, 0, 10, 10, "Средняя яркость, %", -1, false, "first"},
};
constexpr toolkit::FormLayout kLayout{"", 0, 0, "", 0, kControls};

TEST(AccessibleNames, AFieldsCaptionIsTheLabelAttachedToIt)
{
    EXPECT_EQ(toolkit::CaptionOf(kLayout, "first"), "Средняя яркость, %");
    EXPECT_EQ(toolkit::CaptionOf(kLayout, "second"), "");
    EXPECT_EQ(toolkit::CaptionOf(kLayout, ""), "");  // the unattached label names no field
}

TEST(AccessibleNames, AnArrowIsNamedByItsFieldsCaptionAndItsWay)
{
    EXPECT_EQ(toolkit::ArrowName("Средняя яркость, %", Arrow::Up), "Средняя яркость, %: больше");
    EXPECT_EQ(toolkit::ArrowName("Средняя яркость, %", Arrow::Down), "Средняя яркость, %: меньше");
    EXPECT_EQ(toolkit::ArrowName("", Arrow::Up), "Больше");
    EXPECT_EQ(toolkit::ArrowName("", Arrow::Down), "Меньше");
}

}  // namespace
