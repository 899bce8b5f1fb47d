// Transport and position: the end reads exactly the length and does not lose the pipeline,
// Stop goes back to the start, a rate change keeps the place.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include "platform/media/gst_engine.h"
#include "platform/media/gst_engine_testing.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

bool atEnd(MediaEngine& engine) { return engine.CurrentPosition() == engine.Duration(); }

GstState state(MediaEngine& engine) {
    GstState current = GST_STATE_NULL;
    gst_element_get_state(gstEnginePipeline(engine), &current, nullptr, 5 * GST_SECOND);
    return current;
}

class EndOfFile : public ::testing::TestWithParam<const char*> {};

// Each end is also told once, as an event on the main loop.
TEST_P(EndOfFile, ReadsLengthThenPlaysAgainAfterSeekOrRun) {
    auto engine = makeGstEngine();
    engine->RenderFile(media(GetParam()));
    int ends = 0;
    MediaEvents events;
    events.ended = [&] { ++ends; };
    engine->SetEvents(events);
    const double length = engine->Duration();
    engine->SetCurrentPosition(length - 0.3);
    engine->Run();
    ASSERT_TRUE(waitUntil([&] { return atEnd(*engine); }));
    // Exactly the length, and it stays there; a program stream's estimate gives way to the end
    // of its sound.
    const double end = engine->Duration();
    EXPECT_GE(end, length);
    EXPECT_EQ(engine->CurrentPosition(), end);
    EXPECT_EQ(engine->CurrentPosition(), end);
    EXPECT_TRUE(waitUntil([&] { return ends == 1; }));

    // A seek plays again from there.
    engine->SetCurrentPosition(length - 0.5);
    ASSERT_TRUE(waitUntil([&] { return engine->CurrentPosition() < length - 0.45; }));
    ASSERT_TRUE(waitUntil([&] { return engine->CurrentPosition() > length - 0.4; }));
    ASSERT_TRUE(waitUntil([&] { return atEnd(*engine); }));
    EXPECT_TRUE(waitUntil([&] { return ends == 2; }));

    // Run at the end starts from the beginning.
    engine->Pause();
    engine->Run();
    ASSERT_TRUE(waitUntil([&] {
        const double p = engine->CurrentPosition();
        return p > 0.05 && p < 0.5;
    }));
}

// As a pipeline starts playing after a seek it may post the end it had reached before once more;
// that end carries the number of an earlier seek and is not the end of what plays now.
TEST(EndOfFileMessages, AnEndFromBeforeTheLastSeekIsNotTheEnd) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone.wav"));
    const guint32 earlier = gst_util_seqnum_next();
    engine->SetCurrentPosition(0.2);
    engine->Run();
    ASSERT_TRUE(playUntil(*engine, 0.4));
    GstElement* pipeline = gstEnginePipeline(*engine);
    auto postEnd = [&](guint32 seqnum) {
        GstMessage* end = gst_message_new_eos(GST_OBJECT(pipeline));
        gst_message_set_seqnum(end, seqnum);
        gst_element_post_message(pipeline, end);
    };
    // The bus is read on the main loop: once it is empty, the message has been taken.
    GstBus* bus = gst_element_get_bus(pipeline);
    auto taken = [&] { return waitUntil([&] { return !gst_bus_have_pending(bus); }); };
    postEnd(earlier);
    ASSERT_TRUE(taken());
    EXPECT_FALSE(atEnd(*engine));
    EXPECT_TRUE(playUntil(*engine, 0.6));
    // One made since the seek is an end.
    postEnd(gst_util_seqnum_next());
    ASSERT_TRUE(taken());
    EXPECT_TRUE(atEnd(*engine));
    gst_object_unref(bus);
}

// Sound only, a file with PCM video, and a program stream whose clock runs past its length.
INSTANTIATE_TEST_SUITE_P(Files, EndOfFile,
                         ::testing::Values("tone_plain.mp3", "clip.avi", "clip.mpg"),
                         [](const auto& p) { return testName(p.param); });

TEST(Transport, StopHoldsThePlaceAndRunGoesOnFromThere) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone.wav"));
    ASSERT_TRUE(playUntil(*engine, 0.3));
    engine->Stop();
    settle(*engine);
    EXPECT_EQ(state(*engine), GST_STATE_PAUSED);
    const double stoppedAt = engine->CurrentPosition();
    EXPECT_GE(stoppedAt, 0.3);
    EXPECT_LT(stoppedAt, 0.6);
    ASSERT_TRUE(playUntil(*engine, stoppedAt + 0.1));
    engine->Stop();

    engine->Pause();
    engine->SetCurrentPosition(1.0);
    settle(*engine);
    EXPECT_EQ(state(*engine), GST_STATE_PAUSED);
    EXPECT_NEAR(engine->CurrentPosition(), 1.0, 0.03);
}

TEST(Transport, PositionsStayWithinTheLength) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("clip.mpg"));
    const double length = engine->Duration();
    engine->SetCurrentPosition(length + 5.0);
    settle(*engine);
    EXPECT_LE(engine->CurrentPosition(), length);
    engine->SetCurrentPosition(-3.0);
    settle(*engine);
    EXPECT_GE(engine->CurrentPosition(), 0.0);
    EXPECT_LT(engine->CurrentPosition(), 0.2);
}

TEST(Rate, ChangeWhilePlayingKeepsThePosition) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("clip.avi"));
    SinkTap tap(*engine, "tap");
    ASSERT_TRUE(playUntil(*engine, 0.5));
    const double before = engine->CurrentPosition();
    engine->SetRate(2.0);
    EXPECT_NEAR(engine->CurrentPosition(), before, 0.05);
    ASSERT_TRUE(waitUntil([&] { return tap.frames() > 4410; }));
    const auto record = tap.snapshot();
    ASSERT_FALSE(record.stamps.empty());
    EXPECT_NEAR(record.stamps.front().stream, before, 0.08);
    ASSERT_TRUE(playUntil(*engine, before + 0.3));  // and it goes on from there
    EXPECT_THROW(engine->SetRate(0.0), MediaError);
    EXPECT_THROW(engine->SetRate(-1.0), MediaError);
}

}  // namespace
}  // namespace tarvina::test
