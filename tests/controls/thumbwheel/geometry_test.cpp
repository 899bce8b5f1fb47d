// Layout of the thumbwheel: minimum sizes, orientation, frame and outlines.
#include <gtest/gtest.h>

#include "tests/controls/thumbwheel/wheel_fixture.h"

namespace tarvina::test {
namespace {

// Checks how a thumbwheel settles its size, orientation, frame, bevel and outlines once it has a
// rectangle. The tests give a wheel its settings through a PropertyBag or its setters, let it lay
// itself out, and compare the resulting geometry, regions and masks with fixed pixel values. Rows
// of SizeCase drive the MinimumSize table, while the WheelLayout tests follow a wheel through
// property changes or place wheels with saved settings, once in a window that is still hidden.
struct SizeCase {
    const char* name;
    int32_t buttonShape;
    QSize given;
    QSize laidOut;
    int32_t orientation;
};

// A bare wheel (buttonshape -1) must be at least three times as long as it is thick, one with
// buttons five times. The thickness is raised first and the length follows from it: 40 x 10
// becomes 16 thick, then 48 long when bare or 80 with buttons. A rectangle that is long enough
// stays as given, as 75 x 18 does, where 54 would do.
class MinimumSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MinimumSize, ThicknessAtLeast16AndLengthInProportion) {
    const SizeCase& c = GetParam();
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("buttonshape", c.buttonShape);
    bvlWHEEL* w = host.add("w", &bag, QRect(QPoint(0, 0), c.given));
    EXPECT_EQ(w->size(), c.laidOut);
    // The longer side of the given rectangle decides: 0 is horizontal, 1 vertical, and a square
    // counts as horizontal.
    EXPECT_EQ(w->Orientation(), c.orientation);
}

INSTANTIATE_TEST_SUITE_P(Table, MinimumSize,
                         ::testing::Values(SizeCase{"tinyBare", -1, {40, 10}, {48, 16}, 0},
                                           SizeCase{"stubbyBare", -1, {100, 40}, {120, 40}, 0},
                                           SizeCase{
                                               "squareIsHorizontal", -1, {20, 20}, {60, 20}, 0},
                                           SizeCase{"tinyButtons", 1, {40, 10}, {80, 16}, 0},
                                           SizeCase{"stubbyButtons", 0, {100, 40}, {200, 40}, 0},
                                           SizeCase{"verticalBare", -1, {10, 40}, {16, 48}, 1},
                                           SizeCase{"verticalButtons", 2, {30, 100}, {30, 150}, 1},
                                           SizeCase{"volumeKept", -1, {20, 64}, {20, 64}, 1},
                                           SizeCase{"balanceKept", -1, {75, 18}, {75, 18}, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(WheelLayout, ButtonsAddTheirSquaresAndTheFrameKeepsItsSize) {
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("buttonshape", -1);
    bvlWHEEL* w = host.add("w", &bag, QRect(0, 0, 120, 40));
    EventLog log(w);
    w->SetButtonShape(1);
    EXPECT_EQ(w->size(), QSize(200, 40));
    // Each end square is as wide as the wheel is thick, so two of 40 take 120 to 200 and the frame
    // moves right by one of them.
    EXPECT_EQ(w->picFRAME()->geometry(), QRect(40, 0, 120, 40));
    ASSERT_TRUE(w->button1Region().has_value());
    EXPECT_TRUE(w->button1Region()->contains(20, 20));
    EXPECT_TRUE(w->button2Region()->contains(180, 20));
    EXPECT_TRUE(w->controlRegion().contains(20, 20));
    w->SetButtonShape(2);  // another outline: same size
    EXPECT_EQ(w->size(), QSize(200, 40));
    w->SetButtonShape(-1);
    EXPECT_EQ(w->size(), QSize(120, 40));
    EXPECT_EQ(w->picFRAME()->geometry(), QRect(0, 0, 120, 40));
    EXPECT_FALSE(w->button1Region().has_value());
    // One notice for each assignment, including the step from 1 to 2 that leaves the size alone.
    EXPECT_EQ(log.changed, (QStringList{"ButtonShape", "ButtonShape", "ButtonShape"}));
}

TEST(WheelLayout, OrientationSwapsTheSidesAndKeepsTheSenseOfTheWheel) {
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("buttonshape", -1);
    bvlWHEEL* w = host.add("w", &bag, QRect(0, 0, 120, 40));
    w->SetOrientation(1);
    EXPECT_EQ(w->size(), QSize(40, 120));
    EXPECT_EQ(w->Orientation(), 1);
    EXPECT_EQ(w->IncrementDirection(), 2);  // rightwards became upwards
    // Set while the wheel is vertical, so the turn back has to map 3 to 1 and cannot pass by
    // merely restoring the earlier direction.
    w->SetIncrementDirection(3);
    w->SetOrientation(0);
    EXPECT_EQ(w->size(), QSize(120, 40));
    EXPECT_EQ(w->IncrementDirection(), 1);  // downwards became leftwards
    // A vertical wheel lays its strip out as columns.
    w->SetOrientation(1);
    // The 27 is the strip's extent across the wheel; a horizontal wheel has it as the strip's
    // height, as in the 69 x 27 of the balance wheel below.
    EXPECT_EQ(w->picWHEEL()->size().width(), 27);
}

TEST(WheelLayout, OutlinesOfTheFrameShapes) {
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("buttonshape", -1);
    bvlWHEEL* w = host.add("w", &bag, QRect(0, 0, 120, 40));
    // Rounded corners of 20: the pixel (1, 8) is inside; fully rounded ends (40) cut it off.
    w->SetFrameShape(2);
    // Corners of 20 have a radius of 10 about (10, 10), and (1, 8) lies 9.2 from there. With 40
    // the radius is 20 about (20, 20) and the distance 22.5, so the same pixel falls outside.
    EXPECT_TRUE(w->controlRegion().contains(1, 8));
    EXPECT_TRUE(w->controlRegion().contains(0, 20));
    EXPECT_FALSE(w->controlRegion().contains(0, 0));
    w->SetFrameShape(3);
    EXPECT_FALSE(w->controlRegion().contains(1, 8));
    EXPECT_TRUE(w->controlRegion().contains(0, 20));
    w->SetFrameShape(0);
    EXPECT_TRUE(w->controlRegion().contains(0, 0));
    EXPECT_TRUE(w->controlRegion().contains(119, 39));
    EXPECT_FALSE(w->controlRegion().contains(120, 39));
    w->SetFrameShape(1);
    // For the ellipse with half axes 60 and 20, (2, 2) gives about 0.93 + 0.81, well over 1.
    EXPECT_FALSE(w->controlRegion().contains(2, 2));
    EXPECT_TRUE(w->controlRegion().contains(60, 0));
    // An unknown shape is drawn as the rectangle, so the face is never covered.
    w->SetFrameShape(9);
    EXPECT_EQ(w->FrameShape(), 9);
    EXPECT_TRUE(w->controlRegion().contains(0, 0));
    ASSERT_TRUE(w->frameRegion().has_value());
    EXPECT_FALSE(w->frameRegion()->contains(60, 20));
    // The outlines are the widgets' masks.
    EXPECT_EQ(w->mask(), w->controlRegion().toQRegion());
    EXPECT_EQ(w->picFRAME()->mask(), w->frameRegion()->toQRegion());
}

TEST(WheelLayout, AutomaticBevelOverridesAGivenHeight) {
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("buttonshape", -1);
    bvlWHEEL* w = host.add("w", &bag, QRect(0, 0, 120, 40));
    w->SetBevelHeight(5);
    EXPECT_EQ(w->BevelHeight(), 6);  // rounded frame 120 x 40: corners 20, base 5
    w->SetBevelAutoAdjust(false);
    // Assigned again because the automatic choice replaced the first 5 with 6.
    w->SetBevelHeight(5);
    EXPECT_EQ(w->BevelHeight(), 5);
    EXPECT_EQ(w->faceRect(), QRect(5, 5, 110, 30));
}

// As the player's window does it: create, read the saved settings, then place in pixels.
TEST(WheelLayout, ThePlayersThreeWheels) {
    WheelHost host;
    const PropertyBag volume = volumeBag();
    const PropertyBag speed = speedBag();
    const PropertyBag balance = balanceBag();
    bvlWHEEL* w3 = host.add("bvlWHEEL3", &volume, QRect(52, 4, 20, 64));
    bvlWHEEL* w2 = host.add("bvlWHEEL2", &speed, QRect(144, 0, 21, 65));
    bvlWHEEL* w1 = host.add("bvlWHEEL1", &balance, QRect(72, 82, 75, 18));
    EXPECT_EQ(w3->geometry(), QRect(52, 4, 20, 64));
    EXPECT_EQ(w2->geometry(), QRect(144, 0, 21, 65));
    EXPECT_EQ(w1->geometry(), QRect(72, 82, 75, 18));
    for (bvlWHEEL* w : {w3, w2, w1}) {
        EXPECT_EQ(w->BevelHeight(), 3);
        EXPECT_EQ(w->picFRAME()->geometry(), w->rect());
        EXPECT_EQ(w->controlRegion().bounds(), w->rect());
        ASSERT_TRUE(w->frameRegion().has_value());
    }
    EXPECT_EQ(w3->Orientation(), 1);
    EXPECT_EQ(w3->IncrementDirection(), 2);
    EXPECT_EQ(w1->Orientation(), 0);
    // The bevel of 3 comes off every side: 20 x 64 leaves 14 x 58, and 75 x 18 leaves 69 x 12. The
    // strip is as long as the face, 58 or 69.
    EXPECT_EQ(w3->faceRect(), QRect(3, 3, 14, 58));
    EXPECT_EQ(w1->faceRect(), QRect(3, 3, 69, 12));
    EXPECT_EQ(w3->picWHEEL()->size(), QSize(27, 58));
    EXPECT_EQ(w1->picWHEEL()->size(), QSize(69, 27));
    EXPECT_EQ(w2->Value(), 10);
    EXPECT_TRUE(host.messages.boxes.empty());
}

TEST(WheelLayout, PlacedWhileItsWindowIsHiddenItIsLaidOutWhenShown) {
    // Declared before the window, so it is destroyed after it: the window deletes its child wheel,
    // which was given this pointer.
    RecordingMessages messages;
    QWidget window;
    window.resize(100, 100);
    auto* w = new bvlWHEEL("bvlWHEEL1", &window, &messages);
    w->ReadProperties(balanceBag());
    w->setGeometry(10, 10, 30, 10);  // too small: the layout corrects it
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(w->size(), QSize(48, 16));
    EXPECT_EQ(w->BevelHeight(), 3);
    EXPECT_EQ(w->mask(), w->controlRegion().toQRegion());
}

}  // namespace
}  // namespace tarvina::test
