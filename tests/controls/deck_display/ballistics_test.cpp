// The level needle's movement: a VU meter's rise and fall, its stops, and the dial it swings over.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/deck_display/vu_ballistics.h"
#include "controls/deck_display/vu_scale.h"

namespace tarvina {
namespace {

struct Response {
    double reached99 = -1;  // seconds until 99 % of the step was first reached
    double overshoot = 0;   // beyond the target, as a share of the step
};

// Drives the needle from `from` to `to` at the given frame time and watches it for two seconds.
Response stepResponse(double from, double to, double frame) {
    VuBallistics needle;
    for (int i = 0; i < 400; ++i) needle.step(from, 0.01);
    const double span = to - from;
    Response r;
    for (double t = frame; t <= 2.0 + 1e-9; t += frame) {
        needle.step(to, frame);
        const double done = (needle.swing() - from) / span;
        if (r.reached99 < 0 && done >= 0.99) r.reached99 = t;
        r.overshoot = std::max(r.overshoot, done - 1);
    }
    return r;
}

TEST(VuBallistics, RisesAndFallsLikeAVuMeterAtAnyFrameRate) {
    const double zero = vu::swingForDb(0), low = vu::swingForDb(-10);
    struct Case {
        double from, to, frame;
    };
    for (const Case c : {Case{low, zero, 0.001}, Case{low, zero, 0.04}, Case{zero, low, 0.04},
                         Case{low, 0.9, 0.1}}) {
        const Response r = stepResponse(c.from, c.to, c.frame);
        // 300 ms to 99 % (within a frame), 1 to 2 % past the mark.
        EXPECT_NEAR(r.reached99, 0.30, 0.015 + c.frame)
            << c.from << " -> " << c.to << " @ " << c.frame;
        EXPECT_GT(r.overshoot, 0.01) << c.from << " -> " << c.to;
        EXPECT_LT(r.overshoot, 0.02) << c.from << " -> " << c.to;
    }
}

TEST(VuBallistics, ComesToRestAtItsStopInSilenceAndPinsAtTheTop) {
    VuBallistics needle;
    EXPECT_TRUE(needle.atRest());
    EXPECT_DOUBLE_EQ(needle.swing(), vu::restSwing());
    for (int i = 0; i < 50; ++i) needle.step(5.0, 0.04);  // far beyond the scale
    EXPECT_DOUBLE_EQ(needle.swing(), vu::kPinSwing);
    EXPECT_FALSE(needle.atRest());
    int frames = 0;
    while (!needle.atRest() && frames < 1000) {
        needle.step(vu::swingForLevel(0.0), 0.04);
        ++frames;
    }
    EXPECT_TRUE(needle.atRest());
    EXPECT_DOUBLE_EQ(needle.swing(), vu::restSwing());
    EXPECT_LT(frames * 0.04, 1.0);  // it falls in well under a second
}

TEST(VuBallistics, AStallOrABadReadingDoesNotThrowItOffTheDial) {
    VuBallistics needle;
    needle.step(0.7, 30.0);  // the machine froze for half a minute
    EXPECT_GE(needle.swing(), vu::restSwing());
    EXPECT_LE(needle.swing(), vu::kPinSwing);
    needle.step(std::numeric_limits<double>::quiet_NaN(), 0.04);
    EXPECT_TRUE(std::isfinite(needle.swing()));
    for (int i = 0; i < 100; ++i) needle.step(std::numeric_limits<double>::infinity(), 0.04);
    EXPECT_DOUBLE_EQ(needle.swing(), vu::kPinSwing);
}

TEST(VuScale, MarksLieWhereTheirAmplitudesSwingTheNeedle) {
    EXPECT_DOUBLE_EQ(vu::swingForDb(vu::kLowDb), 0.0);
    EXPECT_DOUBLE_EQ(vu::swingForDb(vu::kHighDb), 1.0);
    // Linear in amplitude: -6 dB (half) lies well left of the middle between the ends.
    EXPECT_NEAR(vu::swingForDb(0), 0.685, 0.001);
    EXPECT_LT(vu::swingForDb(-6), 0.35);
    // The sound's 0 dB mark, and silence at the stop left of -20.
    EXPECT_NEAR(vu::swingForLevel(std::pow(10.0, vu::kReferenceDbfs / 20)), vu::swingForDb(0),
                1e-12);
    EXPECT_LT(vu::swingForLevel(0.0), 0.0);
    EXPECT_DOUBLE_EQ(vu::swingForLevel(0.0), vu::restSwing());
}

}  // namespace
}  // namespace tarvina
