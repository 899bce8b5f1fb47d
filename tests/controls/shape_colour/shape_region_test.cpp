#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "controls/shape_colour/mdl_shpclr.h"

namespace tarvina {
namespace {

constexpr int32_t kGrey = 0xC0C0C0;  // luminance 181
// Greys of a given luminance: L x 255 / 240, rounded half to even.
constexpr int32_t kLit220 = 0xEAEAEA;
constexpr int32_t kDark40 = 0x2A2A2A;

struct BevelCase {
    const char* name;
    int w, h;
    int32_t shape;
    int16_t bevelIn;
    int16_t bevelOut;
};

class AutomaticBevel : public ::testing::TestWithParam<BevelCase> {};

TEST_P(AutomaticBevel, IsChosenFromTheShapeAndStoredBack) {
    const BevelCase& c = GetParam();
    Surface box(c.w, c.h);
    int16_t bevel = c.bevelIn;
    ASSERT_TRUE(SetShapeRegion(box, bevel, kGrey, c.shape, 2, false, true).has_value());
    EXPECT_EQ(bevel, c.bevelOut);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutomaticBevel,
    ::testing::Values(BevelCase{"rounded100x60", 100, 60, 2, 0, 8},   // m 30, k 7
                      BevelCase{"fullEnds100x60", 100, 60, 3, 0, 8},  // m 60, k 7
                      BevelCase{"ellipseWidth80", 80, 40, 1, 0, 11},  // r 40, k 10
                      BevelCase{"givenStays", 100, 60, 2, 5, 5},
                      BevelCase{"balanceWheel", 75, 18, 0, 0, 3},  // m 9, k 2
                      BevelCase{"volumeWheel", 20, 64, 0, 0, 3},   // m 10, k 2
                      BevelCase{"tiny", 6, 6, 2, 0, 1}),           // k 0: one pixel
    [](const auto& param) { return std::string(param.param.name); });

// The player's frames: rectangle, bevel chosen automatically, mode 2, ridge.
class RectangleFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        ring = SetShapeRegion(box, bevel, kGrey, 0, 2, false, true);
        ASSERT_TRUE(ring.has_value());
    }
    Surface box{75, 18};
    int16_t bevel = 0;
    std::optional<Region> ring;
};

TEST_F(RectangleFrame, RingFollowsTheRectangleOutlines) {
    // Outer (0, 0, 76, 19) minus inner (3, 3, 73, 16): three pixels at the top and left, two at
    // the right and bottom within the box.
    EXPECT_TRUE(ring->contains(0, 0));
    EXPECT_TRUE(ring->contains(2, 9));
    EXPECT_FALSE(ring->contains(3, 9));
    EXPECT_FALSE(ring->contains(72, 9));
    EXPECT_TRUE(ring->contains(73, 9));
    EXPECT_TRUE(ring->contains(30, 2));
    EXPECT_FALSE(ring->contains(30, 15));
    EXPECT_TRUE(ring->contains(30, 16));
    EXPECT_FALSE(ring->contains(36, 9));
}

TEST_F(RectangleFrame, RidgeIsLitOutsideAndDarkInsideOnTheLightSides) {
    EXPECT_EQ(box.Point(30, 0), kLit220);
    EXPECT_EQ(box.Point(30, 1), kGrey);
    // The first painted pixel switched the shared mode to 1, so the inner edge is fully dark
    // (with mode 2 kept it would show the plain grey).
    EXPECT_EQ(box.Point(30, 2), kDark40);
    EXPECT_EQ(box.Point(0, 9), kLit220);
    EXPECT_EQ(box.Point(2, 9), kDark40);
    EXPECT_EQ(box.Point(74, 9), kDark40);
    EXPECT_EQ(box.Point(73, 9), kGrey);
    EXPECT_EQ(box.Point(30, 17), kDark40);
    // Mitred corners: the top row runs to the right end, the right column starts below it.
    EXPECT_EQ(box.Point(74, 0), kLit220);
    // Inside the ring the box keeps its background.
    EXPECT_EQ(box.Point(36, 9), kGrey);
    EXPECT_EQ(box.BackColor(), kGrey);
}

TEST(ShapeRegion, RoundedCornersAreShadedPixelByPixel) {
    Surface box(100, 60);
    int16_t bevel = 0;
    const auto ring = SetShapeRegion(box, bevel, kGrey, 2, 2, false, true);
    ASSERT_TRUE(ring.has_value());
    // Corner centres (15, 15) and (84, 44), bevel 8, inner 8.
    EXPECT_FALSE(ring->contains(0, 0));
    EXPECT_TRUE(ring->contains(0, 30));
    EXPECT_TRUE(ring->contains(7, 30));
    EXPECT_FALSE(ring->contains(8, 30));
    EXPECT_TRUE(ring->contains(50, 7));
    EXPECT_FALSE(ring->contains(50, 8));
    EXPECT_TRUE(ring->contains(92, 30));
    EXPECT_FALSE(ring->contains(91, 30));
    // Ten pixels from each corner centre at 45 degrees: ratio 0.877, folded to 0.245.
    EXPECT_EQ(box.Point(5, 5), 0xFBFBFB);    // luminance 236
    EXPECT_EQ(box.Point(94, 54), 0x0E0E0E);  // luminance 13
}

TEST(ShapeRegion, OnePixelBevelIsPaintedAsTheOuterEdge) {
    Surface box(6, 6);
    int16_t bevel = 0;
    const auto ring = SetShapeRegion(box, bevel, kGrey, 2, 2, false, true);
    ASSERT_EQ(bevel, 1);
    ASSERT_TRUE(ring.has_value());
    EXPECT_EQ(box.Point(2, 0), kLit220);
    EXPECT_EQ(box.Point(0, 2), kLit220);
    EXPECT_EQ(box.Point(2, 5), kDark40);
    EXPECT_EQ(box.Point(5, 2), kDark40);
    EXPECT_EQ(box.Point(2, 2), kGrey);
}

TEST(ShapeRegion, UnknownShapeGivesNoRegionAndOnlyTheBackground) {
    Surface box(40, 20);
    box.setBackColor(0x123456);
    int16_t bevel = 0;
    EXPECT_FALSE(SetShapeRegion(box, bevel, kGrey, 4, 2, false, true).has_value());
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(box.Point(x, y), kGrey);
    }
}

TEST(ShapeRegion, SystemColourBackgroundIsStoredAsItsRgb) {
    const QPalette saved = QApplication::palette();
    QPalette pal = saved;
    pal.setColor(QPalette::Active, QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    QApplication::setPalette(pal);
    Surface box(75, 18);
    int16_t bevel = 0;
    SetShapeRegion(box, bevel, static_cast<int32_t>(0x8000000Fu), 0, 2, false, true);
    EXPECT_EQ(box.BackColor(), kGrey);
    EXPECT_EQ(box.Point(30, 0), kLit220);
    QApplication::setPalette(saved);
}

TEST(ShapeRegion, EveryShapeFitsItsBoxAndLeavesTheFaceOpen) {
    for (int32_t shape = 0; shape <= 3; ++shape) {
        Surface box(120, 40);
        int16_t bevel = 0;
        const auto ring = SetShapeRegion(box, bevel, kGrey, shape, 2, false, true);
        ASSERT_TRUE(ring.has_value()) << shape;
        const QRect b = ring->bounds();
        EXPECT_TRUE(QRect(0, 0, 121, 41).contains(b)) << shape;
        EXPECT_FALSE(ring->contains(60, 20)) << shape;  // the middle is open
        EXPECT_TRUE(ring->contains(60, 0)) << shape;    // the top edge is bevel
    }
}

}  // namespace
}  // namespace tarvina
