// The face: the pre-rendered strip lines and how they are stretched onto the wheel.
#include <gtest/gtest.h>

#include "tests/controls/thumbwheel/wheel_fixture.h"

namespace tarvina::test {
namespace {

// A bare horizontal wheel with a one-pixel bevel, so the face is the frame less two pixels.
bvlWHEEL* bareWheel(WheelHost& host, int width, const PropertyBag* extra = nullptr) {
    PropertyBag bag;
    bag.WriteProperty("buttonshape", -1);
    bag.WriteProperty("frameshape", 0);
    bag.WriteProperty("bevelautoadjust", 0);
    bag.WriteProperty("bevelheight", 1);
    if (extra != nullptr) {
        for (const QString& n : extra->names()) bag.WriteProperty(n, extra->ReadProperty(n));
    }
    return host.add("w", &bag, QRect(0, 0, width, 16));
}

int16_t luminanceAt(const Surface& s, int x, int y) { return RGBToHLS(s.Point(x, y)).Luminance; }

// Positions along the face that are notches on a strip line: much darker than the plain
// cylinder shading at the same place.
std::vector<int> notchesOnLine(bvlWHEEL* w, int line) {
    const Surface& strip = w->picWHEEL()->surface();
    std::vector<int16_t> notched;
    for (int i = 0; i < strip.ScaleWidth(); ++i) notched.push_back(luminanceAt(strip, i, line));
    w->SetHideNotches(true);
    std::vector<int> out;
    for (int i = 0; i < strip.ScaleWidth(); ++i) {
        if (notched[i] * 2 < luminanceAt(strip, i, line)) out.push_back(i);
    }
    w->SetHideNotches(false);
    return out;
}

struct NotchCase {
    int faceLength;
    size_t notches;
};

class NotchCount : public ::testing::TestWithParam<NotchCase> {};

TEST_P(NotchCount, AboutOneNotchPerSevenPixels) {
    WheelHost host;
    bvlWHEEL* w = bareWheel(host, GetParam().faceLength + 2);
    ASSERT_EQ(w->picWHEEL()->surface().ScaleWidth(), GetParam().faceLength);
    for (int line : {0, 4, 8, 13, 26}) {
        EXPECT_EQ(notchesOnLine(w, line).size(), GetParam().notches) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NotchCount,
                         ::testing::Values(NotchCase{49, 7}, NotchCase{50, 8}, NotchCase{120, 18}));

TEST(WheelStrip, PhaseEightPutsTheFirstNotchOnTheLastPixelAndItsEdgeWrapsToTheFirst) {
    WheelHost host;
    PropertyBag grey;
    grey.WriteProperty("backcolour", 0xC0C0C0);
    bvlWHEEL* w = bareWheel(host, 62, &grey);  // n = 59
    const Surface& strip = w->picWHEEL()->surface();
    const std::vector<int> notches = notchesOnLine(w, 8);
    ASSERT_FALSE(notches.empty());
    EXPECT_EQ(notches.back(), 59);
    // The lit end of the cylinder has luminance 220; the notch's bright edge lifts it 80 % of
    // the way to white, 236.
    EXPECT_EQ(strip.Point(0, 8), 0xFBFBFB);
    w->SetHideNotches(true);
    EXPECT_EQ(strip.Point(0, 8), 0xEAEAEA);
}

TEST(WheelStrip, NotchesMoveTowardsTheFarEndAsThePhaseRises) {
    WheelHost host;
    bvlWHEEL* w = bareWheel(host, 122);
    std::vector<int> previous = notchesOnLine(w, 0);
    int moved = 0;
    for (int q = 1; q <= 8; ++q) {
        const std::vector<int> now = notchesOnLine(w, q);
        ASSERT_EQ(now.size(), previous.size());
        for (size_t j = 0; j < now.size(); ++j) {
            EXPECT_GE(now[j], previous[j]) << "phase " << q;
            moved += now[j] - previous[j];
        }
        previous = now;
    }
    EXPECT_GT(moved, 0);
}

TEST(WheelStrip, HiddenNotchesLeaveThePlainCylinderOnEveryPhase) {
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("hidenotches", -1);
    bvlWHEEL* w = bareWheel(host, 80, &bag);
    const QImage& strip = w->picWHEEL()->surface().image();
    for (int set : {0, 9, 18}) {
        for (int q = 1; q <= 8; ++q) {
            for (int i = 0; i < strip.width(); ++i) {
                ASSERT_EQ(strip.pixel(i, set + q), strip.pixel(i, set)) << set << "/" << q;
            }
        }
    }
    // Light at the start, the colour itself in the middle, dark at the far end.
    const Surface& s = w->picWHEEL()->surface();
    EXPECT_GT(luminanceAt(s, 0, 0), luminanceAt(s, 39, 0));
    EXPECT_GT(luminanceAt(s, 39, 0), luminanceAt(s, 77, 0));
}

// The face row copied from a strip line, for the face's column range.
bool faceShowsLine(bvlWHEEL* w, int line, int from, int to) {
    const QRect face = w->faceRect();
    const Surface& strip = w->picWHEEL()->surface();
    const Surface& out = w->surface();
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int i = from; i < to; ++i) {
            if (out.Point(face.left() + i, y) != strip.Point(i, line)) return false;
        }
    }
    return true;
}

TEST(WheelFace, TwoColoursSplitAtTheElapsedFraction) {
    WheelHost host;
    bvlWHEEL* w = bareWheel(host, 102);  // face 100
    ASSERT_EQ(w->faceRect().width(), 100);
    w->SetBiColourUsage(3);
    w->SetValue(25);  // 75 phase steps back from 0: phase 6
    ASSERT_EQ(w->wheelPhase(), 6);
    EXPECT_TRUE(faceShowsLine(w, 9 + 6, 0, 25));     // elapsed first
    EXPECT_TRUE(faceShowsLine(w, 18 + 6, 25, 100));  // then the remaining colour
    // Leftwards-increasing: the remaining colour fills the start.
    w->SetIncrementDirection(1);
    EXPECT_TRUE(faceShowsLine(w, 18 + 6, 0, 75));
    EXPECT_TRUE(faceShowsLine(w, 9 + 6, 75, 100));
    // Never two colours: the plain lines over the whole length.
    w->SetBiColourUsage(0);
    EXPECT_TRUE(faceShowsLine(w, 6, 0, 100));
}

TEST(WheelFace, EqualLimitsShowTheRemainingColourOnly) {
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("bicolourusage", 3);
    bag.WriteProperty("min", 5);
    bag.WriteProperty("max", 5);
    bag.WriteProperty("value", 5);
    bvlWHEEL* w = bareWheel(host, 60, &bag);
    EXPECT_TRUE(faceShowsLine(w, 18, 0, 58));
}

TEST(WheelFace, VerticalFaceStretchesStripColumnsAcross) {
    WheelHost host;
    const PropertyBag bag = volumeBag();
    bvlWHEEL* w = host.add("bvlWHEEL3", &bag, QRect(0, 0, 20, 64));
    w->SetBiColourUsage(3);  // Value 50 of 1..50, upwards-increasing: g = 0, all elapsed
    const QRect face = w->faceRect();
    const Surface& strip = w->picWHEEL()->surface();
    for (int i = 0; i < face.height(); ++i) {
        for (int x = face.left(); x <= face.right(); ++x) {
            ASSERT_EQ(w->surface().Point(x, face.top() + i), strip.Point(9 + w->wheelPhase(), i));
        }
    }
}

TEST(WheelFace, ColourChangesRebuildOnlyWhatTheyAffect) {
    WheelHost host;
    bvlWHEEL* w = bareWheel(host, 80);
    const QImage frameBefore = w->picFRAME()->surface().image().copy();
    const QImage stripBefore = w->picWHEEL()->surface().image().copy();
    w->SetWheelRemain(0x0000FF);
    EXPECT_EQ(w->picFRAME()->surface().image(), frameBefore);
    EXPECT_NE(w->picWHEEL()->surface().image(), stripBefore);
    // Only the remaining colour's lines changed.
    const QImage& strip = w->picWHEEL()->surface().image();
    for (int line = 0; line < 18; ++line) {
        for (int i = 0; i < strip.width(); ++i)
            ASSERT_EQ(strip.pixel(i, line), stripBefore.pixel(i, line));
    }
    w->SetBackColour(0x00FF00);
    EXPECT_NE(w->picFRAME()->surface().image(), frameBefore);
}

TEST(WheelFace, BevelWiderThanTheFrameLeavesNoFaceAndNoFailure) {
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("bevelheight", 12);
    bvlWHEEL* w = bareWheel(host, 60, &bag);
    EXPECT_EQ(w->BevelHeight(), 12);
    EXPECT_LE(w->faceRect().height(), 0);
    EventLog log(w);
    w->SetValue(60);  // still turns, raising its events
    EXPECT_EQ(log.changes.size(), 10u);
}

struct WideBevelCase {
    int16_t bevel;
    bool faceLeft;  // some face remains inside the bevel
};

class WideBevel : public ::testing::TestWithParam<WideBevelCase> {
  protected:
    // The face lies inside the frame, or there is none.
    static void expectFaceFits(bvlWHEEL* w, bool faceLeft) {
        const QRect face = w->faceRect();
        EXPECT_EQ(face.width() > 0 && face.height() > 0, faceLeft);
        if (faceLeft) {
            EXPECT_TRUE(w->picFRAME()->geometry().contains(face));
        }
    }
};

// Any bevel the 16-bit setting can hold, stored or assigned, on a 75 x 18 wheel.
TEST_P(WideBevel, StoredOrAssignedBevelNeverFails) {
    WheelHost host;
    PropertyBag bag;
    bag.WriteProperty("buttonshape", -1);
    bag.WriteProperty("bevelautoadjust", 0);
    bag.WriteProperty("bevelheight", GetParam().bevel);
    bvlWHEEL* stored = host.add("stored", &bag, QRect(0, 0, 75, 18));
    EXPECT_EQ(stored->BevelHeight(), GetParam().bevel);
    expectFaceFits(stored, GetParam().faceLeft);
    stored->SetValue(60);
    EXPECT_EQ(stored->Value(), 60);

    bag.WriteProperty("bevelheight", 3);
    bvlWHEEL* assigned = host.add("assigned", &bag, QRect(0, 20, 75, 18));
    assigned->SetBevelHeight(GetParam().bevel);
    expectFaceFits(assigned, GetParam().faceLeft);
    assigned->resize(80, 18);
    expectFaceFits(assigned, GetParam().faceLeft);
}

INSTANTIATE_TEST_SUITE_P(Table, WideBevel,
                         ::testing::Values(WideBevelCase{8, true}, WideBevelCase{9, false},
                                           WideBevelCase{20000, false}, WideBevelCase{32767, false},
                                           WideBevelCase{-1, true}, WideBevelCase{-32768, true}));

}  // namespace
}  // namespace tarvina::test
