#include "toolkit/DesignScale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScaleCase {
    const char* name;
    int dpi;
    int measured_text_height;  // what the scaled font measures
    int font_pixel_height;     // of the design's 11
    int scaled_578;            // a stored width
    bool scales_layout;

    // A failing case is reported by its name.
    friend void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }
};

class DesignScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(DesignScaleTable, FollowsTheDensityThenTheTextHeight)
{
    const ScaleCase& c = GetParam();
    toolkit::DesignScale scale(c.dpi);
    EXPECT_EQ(scale.FontPixelHeight(11), c.font_pixel_height);
    scale.MeasureTextHeight([&] { return c.measured_text_height; });
    EXPECT_EQ(scale.Scaled(578), c.scaled_578);
    EXPECT_EQ(scale.ScalesLayout(), c.scales_layout);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DesignScaleTable,
    testing::Values(
        // At the design density the stored layout stands, whatever the font measures.
        ScaleCase{"design_density_any_font", 96, 15, 11, 578, false},
        ScaleCase{"larger_density", 144, 20, 17, 889, true},
        ScaleCase{"smaller_density", 72, 10, 8, 445, true},
        // Another density whose font measures the design's height changes no place.
        ScaleCase{"font_measures_the_design_height", 120, 13, 14, 578, false}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(DesignScale, MeasuresOnlyAwayFromTheDesignDensity)
{
    int measured = 0;
    toolkit::DesignScale design(96);
    design.MeasureTextHeight([&] { return ++measured, 20; });
    EXPECT_EQ(measured, 0);
    toolkit::DesignScale other(120);
    other.MeasureTextHeight([&] { return ++measured, 16; });
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(other.Scaled(13), 16);
}

}  // namespace
