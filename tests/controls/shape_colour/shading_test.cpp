#include <gtest/gtest.h>

#include "controls/shape_colour/mdl_shpclr.h"

namespace tarvina {
namespace {

struct ShadeCase {
    const char* name;
    int16_t base;
    double angle;
    double ratio;
    int32_t mode;
    bool invert;
    bool ridge;
    int16_t result;
    double ratioAfter;
    int32_t modeAfter;
};

class Shade : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(Shade, GivesTheLuminanceAndWritesBack) {
    const ShadeCase& c = GetParam();
    double ratio = c.ratio;
    int32_t mode = c.mode;
    EXPECT_EQ(ShadeColour(c.base, c.angle, ratio, mode, c.invert, c.ridge), c.result);
    EXPECT_DOUBLE_EQ(ratio, c.ratioAfter);
    EXPECT_EQ(mode, c.modeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Shade,
    ::testing::Values(
        // Full ratio, sine profile: the targets of the light and dark sides.
        ShadeCase{"lightSide", 150, kA1, 1.0, 2, false, false, 220, 1.0, 2},
        ShadeCase{"darkSide", 150, kA3, 1.0, 2, false, false, 40, 1.0, 2},
        ShadeCase{"brightest", 150, 2.2, 1.0, 2, false, false, 240, 1.0, 2},
        ShadeCase{"darkest", 150, 5.5, 1.0, 2, false, false, 0, 1.0, 2},
        ShadeCase{"risingToLight", 150, 0.5, 1.0, 2, false, false, 97, 1.0, 2},
        ShadeCase{"exactlyA4IsDark", 150, kA4, 0.5, 2, false, false, 72, 0.5, 2},
        ShadeCase{"beyondA4IsZero", 150, 6.3, 0.0, 2, false, false, 0, 0.0, 2},
        // Ratio 0 leaves the base everywhere within the profile.
        ShadeCase{"noneAtZero", 150, 0.0, 0.0, 2, false, false, 150, 0.0, 2},
        ShadeCase{"noneAtPi", 150, kPI, 0.0, 2, false, false, 150, 0.0, 2},
        ShadeCase{"noneAt4", 150, 4.0, 0.0, 2, false, false, 150, 0.0, 2},
        ShadeCase{"noneAt6", 150, 6.0, 0.0, 2, false, false, 150, 0.0, 2},
        // Out-of-range ratios are clamped in the caller's variable.
        ShadeCase{"clampHigh", 150, kA1, 1.7, 2, false, false, 220, 1.0, 2},
        ShadeCase{"clampLow", 150, kA1, -0.2, 2, false, false, 150, 0.0, 2},
        // Neither profile: straight line, f = ratio.
        ShadeCase{"straight", 100, kA1, 0.25, 3, false, false, 130, 0.25, 3},
        // Cosine profile: full effect at ratio 0.
        ShadeCase{"cosine", 100, kA1, 0.0, 1, false, false, 220, 0.0, 1},
        // Ridge: above one half folds the ratio and switches the caller to mode 1.
        ShadeCase{"ridgeOuter", 100, kA1, 0.8, 2, false, true, 197, 0.4, 1},
        // Ridge: below one half doubles the ratio and turns the light to the other side.
        ShadeCase{"ridgeInner", 100, kA1, 0.3, 2, false, true, 51, 0.6, 2},
        // Invert swaps the profile (cosine for mode 2) and turns the angle by half a circle.
        ShadeCase{"invertLow", 100, 1.0, 0.0, 2, true, false, 106, 0.0, 2},
        ShadeCase{"invertHigh", 100, 4.0, 0.0, 2, true, false, 138, 0.0, 2},
        ShadeCase{"plainAt1", 100, 1.0, 1.0, 2, false, false, 154, 1.0, 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Shade, AnglesAreTheProgramsOwnConstants) {
    // Not pi / 2 and 2 pi: the painted bevels depend on the exact values.
    EXPECT_DOUBLE_EQ(kA1, 1.5757963267949);
    EXPECT_DOUBLE_EQ(kA4, 6.28318520717959);
    EXPECT_EQ(kA3, kPI + kA1);
    // Just below A1 is the rising branch, A1 itself the light target.
    double ratio = 1.0;
    int32_t mode = 2;
    EXPECT_EQ(ShadeColour(int16_t{150}, 1.5707963267949, ratio, mode, false, false), 219);
}

}  // namespace
}  // namespace tarvina
