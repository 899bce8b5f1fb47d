// Sound as it reaches the sink: volume and balance in hundredths of a decibel, and the speed of
// a tape deck (pitch follows the rate, resampled cleanly, in step with the picture).
#include <gst/base/gstbasetransform.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/media/gst_engine.h"
#include "platform/media/gst_engine_testing.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

// Skips the first 20 ms after a seek, where the resampler starts up.
constexpr size_t kSettle = 882;

// Plays `file` from 0.5 s until the sink has `frames` frames and returns what it got.
SinkTap::Record listen(MediaEngine& engine, size_t frames) {
    SinkTap tap(engine, "tap");
    engine.SetCurrentPosition(0.5);
    settle(engine);
    tap.clear();
    engine.Run();
    EXPECT_TRUE(waitUntil([&] { return tap.frames() >= frames; }));
    engine.Pause();
    return tap.snapshot();
}

TEST(Audio, VolumeAttenuatesInHundredthsOfADecibel) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone.wav"));
    engine->SetVolume(0);
    const double full = rms(listen(*engine, 8820).left, kSettle);
    ASSERT_GT(full, 0.1);
    engine->SetVolume(-2500);
    EXPECT_NEAR(decibels(rms(listen(*engine, 8820).left, kSettle) / full), -25.0, 0.5);
    engine->SetVolume(-10000);
    const auto silent = listen(*engine, 8820);
    EXPECT_EQ(rms(silent.left, kSettle), 0.0);
    EXPECT_EQ(rms(silent.right, kSettle), 0.0);
    EXPECT_THROW(engine->SetVolume(100), MediaError);
}

TEST(Audio, BalanceAttenuatesTheOtherChannel) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone.wav"));
    struct Case {
        int32_t balance;
        double leftDb, rightDb;  // against the centre
    };
    const auto centre = listen(*engine, 8820);
    const double l0 = rms(centre.left, kSettle);
    const double r0 = rms(centre.right, kSettle);
    ASSERT_GT(l0, 0.1);
    for (const Case& c :
         {Case{5000, -50.0, 0.0}, Case{-5000, 0.0, -50.0}, Case{-2500, 0.0, -25.0}}) {
        engine->SetBalance(c.balance);
        const auto got = listen(*engine, 8820);
        EXPECT_NEAR(decibels(rms(got.left, kSettle) / l0), c.leftDb, 0.5) << c.balance;
        EXPECT_NEAR(decibels(rms(got.right, kSettle) / r0), c.rightDb, 0.5) << c.balance;
    }
    engine->SetBalance(10000);
    EXPECT_EQ(rms(listen(*engine, 8820).left, kSettle), 0.0);
    EXPECT_THROW(engine->SetBalance(10001), MediaError);

    // Back at the centre the sound is as it was, and the balance element lets it pass untouched.
    engine->SetBalance(0);
    const auto back = listen(*engine, 8820);
    EXPECT_NEAR(decibels(rms(back.left, kSettle) / l0), 0.0, 0.1);
    EXPECT_NEAR(decibels(rms(back.right, kSettle) / r0), 0.0, 0.1);
    GstElement* balance = gst_bin_get_by_name(GST_BIN(gstEnginePipeline(*engine)), "balance");
    ASSERT_NE(balance, nullptr);
    EXPECT_TRUE(gst_base_transform_is_passthrough(GST_BASE_TRANSFORM(balance)));
    engine->SetBalance(-1);
    EXPECT_FALSE(gst_base_transform_is_passthrough(GST_BASE_TRANSFORM(balance)));
    gst_object_unref(balance);
}

// Without a sink named for it, track after track plays on the sound device found once for the
// process (on a machine without one, silently at the pace of the clock). Muted: no beep on a
// desktop that runs the tests.
TEST(AudioDevice, TrackAfterTrackPlaysOnTheDeviceFoundOnce) {
    const std::string named = std::getenv("TARVINA_AUDIO_SINK");
    unsetenv("TARVINA_AUDIO_SINK");
    for (int track = 0; track < 2; ++track) {
        auto engine = makeGstEngine();
        ASSERT_NO_THROW(engine->RenderFile(media("tone.wav")));
        engine->SetVolume(-10000);
        engine->Run();
        EXPECT_TRUE(waitUntil([&] { return engine->CurrentPosition() > 0.3; })) << track;
    }
    setenv("TARVINA_AUDIO_SINK", named.c_str(), 1);
}

class Speed : public ::testing::TestWithParam<double> {};

// At rate r the 440 Hz tone sounds at 440 r Hz, at the stream's own sample rate, and a second
// of the file takes 1 / r seconds at the sink.
TEST_P(Speed, PitchAndPaceFollowTheRate) {
    const double rate = GetParam();
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone.wav"));
    engine->SetRate(rate);
    const auto got = listen(*engine, 17640);
    ASSERT_EQ(got.rate, 44100);
    EXPECT_NEAR(frequency(got.left, got.rate, kSettle), 440.0 * rate, 440.0 * rate * 0.01);
    ASSERT_GE(got.stamps.size(), 2u);
    const Stamp& a = got.stamps.front();
    const Stamp& b = got.stamps.back();
    EXPECT_NEAR((b.running - a.running) * rate, b.stream - a.stream, 0.005);
    const double samplesPlayed = double(got.left.size()) / got.rate;
    EXPECT_NEAR(samplesPlayed, b.running - a.running, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Rates, Speed, ::testing::Values(0.5, 1.0, 2.0, 2.2),
                         [](const auto& p) { return "x" + std::to_string(int(p.param * 10)); });

// At a tenth of the speed the 44 Hz tone is band-limited: no images of the stream's old
// sample grid (4410 Hz apart), as repeating samples would leave at about -40 dB.
TEST(Audio, SlowSpeedIsResampledCleanly) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone.wav"));
    engine->SetRate(0.1);
    const auto got = listen(*engine, 13230);
    ASSERT_EQ(got.rate, 44100);
    EXPECT_NEAR(frequency(got.left, got.rate, kSettle), 44.0, 1.0);
    const double tone = toneLevel(got.left, got.rate, 44.0, kSettle);
    for (double image : {4410.0 - 44.0, 4410.0 + 44.0, 8820.0 - 44.0}) {
        EXPECT_LT(decibels(toneLevel(got.left, got.rate, image, kSettle) / tone), -70.0) << image;
    }
}

// Sound and picture stay together: for the same place in the file, the audio sink and the
// video sink play at running times within 60 ms of each other.
struct SyncCase {
    const char* file;
    double rate;
    bool seek;  // from 0.5 s; mplex leads the picture by about a second, which a seek skips
};

class Sync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(Sync, AudioAndVideoWithinSixtyMilliseconds) {
    const SyncCase& c = GetParam();
    auto engine = makeGstEngine();
    engine->RenderFile(media(c.file));
    SinkTap audio(*engine, "tap");
    SinkTap video(*engine, "frames");
    engine->SetRate(c.rate);
    if (c.seek) engine->SetCurrentPosition(0.5);
    settle(*engine);
    engine->Run();
    ASSERT_TRUE(waitUntil([&] { return video.frames() >= 8 && audio.frames() >= 8820; }))
        << video.frames() << " frames";
    engine->Pause();
    const auto a = audio.snapshot().stamps;
    const auto v = video.snapshot().stamps;
    int compared = 0;
    for (const Stamp& frame : v) {
        const auto next = std::find_if(a.begin(), a.end(),
                                       [&](const Stamp& s) { return s.stream >= frame.stream; });
        if (next == a.begin() || next == a.end()) continue;
        const Stamp& prev = *(next - 1);
        const double t = (frame.stream - prev.stream) / (next->stream - prev.stream);
        const double audioRunning = prev.running + t * (next->running - prev.running);
        EXPECT_NEAR(audioRunning, frame.running, 0.06) << "at " << frame.stream;
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

INSTANTIATE_TEST_SUITE_P(
    FilesAndRates, Sync,
    ::testing::Values(SyncCase{"clip.avi", 0.5, true}, SyncCase{"clip.avi", 1.0, true},
                      SyncCase{"clip.avi", 2.0, true}, SyncCase{"clip.avi", 2.2, true},
                      SyncCase{"clip.mov", 0.5, true}, SyncCase{"clip.mov", 2.0, true},
                      SyncCase{"clip.mpg", 1.0, false}),
    [](const auto& p) {
        return testName(p.param.file) + "_x" + std::to_string(int(p.param.rate * 10));
    });

}  // namespace
}  // namespace tarvina::test
