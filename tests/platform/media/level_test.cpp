// The loudness the engine reports: what is heard, after volume and balance, in step with the
// position, and nothing while paused.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/gst_engine.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

TEST(Level, FollowsTheVolumeAndTheLouderChannelAndIsSilentWhenPaused) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone.wav"));  // a sine at half of full scale
    engine->SetVolume(0);
    EXPECT_EQ(engine->CurrentLevel(), 0.0);  // prerolled, not playing
    engine->Run();
    ASSERT_TRUE(playUntil(*engine, 0.4));
    const double full = engine->CurrentLevel();
    EXPECT_NEAR(decibels(full / (0.5 / std::sqrt(2.0))), 0.0, 1.0);

    engine->SetVolume(-2000);
    ASSERT_TRUE(playUntil(*engine, 0.9));
    EXPECT_NEAR(decibels(engine->CurrentLevel() / full), -20.0, 1.0);
    engine->SetBalance(-10000);  // the right channel silent, the left still whole
    ASSERT_TRUE(playUntil(*engine, 1.2));
    EXPECT_NEAR(decibels(engine->CurrentLevel() / full), -20.0, 1.0);

    // After a seek the clock starts anew: the readings follow it.
    engine->SetVolume(0);
    engine->SetCurrentPosition(0.2);
    ASSERT_TRUE(playUntil(*engine, 0.6));
    EXPECT_NEAR(decibels(engine->CurrentLevel() / full), 0.0, 1.0);

    engine->Pause();
    EXPECT_EQ(engine->CurrentLevel(), 0.0);
}

}  // namespace
}  // namespace tarvina::test
