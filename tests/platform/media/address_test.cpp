// Addresses on a server of the test's own on 127.0.0.1 (tests/fixtures/radio_server.py): rendering
// never waits on the network; a station plays without a length and tells its titles as they
// change; a file on a server gets its length; a server that is silent, refuses or drops ends the
// track with an event instead of holding the player.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/media/gst_engine.h"
#include "platform/media/gst_engine_testing.h"
#include "platform/media/gst_support.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

// Rendering an address returns long before any network wait could (the silent server holds
// its connection for two minutes).
constexpr qint64 kNoWaitMs = 1000;

class RadioServer {
  public:
    RadioServer() {
        const QString script =
            QFileInfo(QStringLiteral(TARVINA_MAKE_MEDIA)).dir().filePath("radio_server.py");
        process_.start("/usr/bin/python3", {script, media("tone_plain.mp3")});
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) return;
        const QStringList words = QString::fromLatin1(process_.readLine()).split(' ');
        if (words.size() == 4) {
            port_ = words[1].toInt();
            refused_ = words[3].trimmed().toInt();
        }
    }
    ~RadioServer() {
        process_.closeWriteChannel();  // it ends as its input closes
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }
    bool listening() const { return port_ > 0; }
    QString address(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path);
    }
    QString refusedAddress() const {
        return QStringLiteral("http://127.0.0.1:%1/radio").arg(refused_);
    }

  private:
    QProcess process_;
    int port_ = 0;
    int refused_ = 0;
};

struct Heard {
    int ended = 0;
    int errors = 0;
    int ready = 0;  // buffering 100
    std::vector<QString> titles;
    double duration = 0;
    QString error;
};

MediaEvents recorder(Heard& heard) {
    MediaEvents e;
    e.ended = [&heard] { ++heard.ended; };
    e.error = [&heard](const QString& why) {
        ++heard.errors;
        heard.error = why;
    };
    e.tags = [&heard](const MediaTags& now) {
        if (heard.titles.empty() || heard.titles.back() != now.title)
            heard.titles.push_back(now.title);
    };
    e.durationChanged = [&heard](double d) { heard.duration = d; };
    e.buffering = [&heard](int percent) {
        if (percent == 100) ++heard.ready;
    };
    return e;
}

// Renders without waiting on the network.
std::shared_ptr<MediaEngine> renderAtOnce(const QString& address, Heard& heard) {
    auto engine = makeGstEngine();
    QElapsedTimer clock;
    clock.start();
    engine->RenderFile(address);
    EXPECT_LT(clock.elapsed(), kNoWaitMs) << address.toStdString();
    engine->SetEvents(recorder(heard));
    return engine;
}

// A station's buffering pause can land just as its preroll goes on to PLAYING; GStreamer then
// keeps a pending PLAYING that nothing completes, and the station stayed silent for good. The
// pause is made here at the pipeline's own ASYNC_DONE, which is that moment every time.
TEST(AskToPlay, PlaysAfterAPauseCutTheWayToPlaying) {
    ensureGstInit();
    GstElement* pipeline =
        gst_parse_launch("audiotestsrc ! audioconvert ! fakesink sync=true", nullptr);
    ASSERT_NE(pipeline, nullptr);
    struct Cut {
        GstElement* pipeline;
        std::atomic<bool> made{false};
    } cut{pipeline};
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* m, gpointer data) {
            auto* c = static_cast<Cut*>(data);
            if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ASYNC_DONE &&
                GST_MESSAGE_SRC(m) == GST_OBJECT(c->pipeline) && !c->made.exchange(true)) {
                gst_element_set_state(c->pipeline, GST_STATE_PAUSED);
            }
            return GST_BUS_PASS;
        },
        &cut, nullptr);
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    for (int i = 0; i < 100 && !cut.made; ++i) g_usleep(10000);
    ASSERT_TRUE(cut.made);

    bool waited = false;
    GstState state = GST_STATE_VOID_PENDING;
    for (int look = 0; look < 4 && state != GST_STATE_PLAYING; ++look) {
        askToPlay(pipeline, waited);
        gst_element_get_state(pipeline, &state, nullptr, 200 * GST_MSECOND);
    }
    EXPECT_EQ(state, GST_STATE_PLAYING);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
}

TEST(Station, PlaysWithoutALengthAndTellsItsTitlesAsTheyChange) {
    RadioServer server;
    ASSERT_TRUE(server.listening());
    Heard heard;
    auto engine = renderAtOnce(server.address("radio"), heard);
    EXPECT_TRUE(engine->IsStream());
    EXPECT_EQ(engine->Duration(), 0.0);
    EXPECT_THROW(engine->SetCurrentPosition(1.0), MediaError);
    engine->Run();
    ASSERT_TRUE(waitUntil([&] { return heard.ready > 0; }));
    SinkTap tap(*engine, "tap");  // the sound's way is made as the station is reached
    ASSERT_TRUE(waitUntil([&] { return heard.titles.size() >= 2; }, 10000));
    EXPECT_EQ(heard.titles[0], QStringLiteral("Первая песня"));
    EXPECT_EQ(heard.titles[1], QStringLiteral("Вторая песня"));
    EXPECT_EQ(engine->Tags().title, QStringLiteral("Вторая песня"));
    // The second title comes with the second pass of the song, two seconds in: the position
    // counts up with the sound, and there is still no length.
    EXPECT_GT(engine->CurrentPosition(), 1.8);
    EXPECT_TRUE(engine->IsStream());
    EXPECT_EQ(engine->Duration(), 0.0);
    const auto sound = tap.snapshot();
    EXPECT_GT(rms(sound.left), 0.1);
    EXPECT_EQ(heard.ended + heard.errors, 0);
    EXPECT_THROW(engine->SetRate(2.0), MediaError);
}

TEST(FileOnAServer, GetsItsLengthAndPlaysToItsEnd) {
    RadioServer server;
    ASSERT_TRUE(server.listening());
    Heard heard;
    auto engine = renderAtOnce(server.address("song.mp3"), heard);
    engine->Run();
    ASSERT_TRUE(waitUntil([&] { return heard.duration > 0; }));
    EXPECT_NEAR(heard.duration, 2.0, 0.1);
    EXPECT_FALSE(engine->IsStream());
    EXPECT_EQ(engine->Duration(), heard.duration);
    ASSERT_TRUE(waitUntil([&] { return heard.ended == 1; }));
    EXPECT_EQ(engine->CurrentPosition(), engine->Duration());
    EXPECT_EQ(heard.errors, 0);
}

// Each ends the track with an event soon, and the engine is dropped without a wait.
struct Failing {
    const char* name;
    bool mustBeError;  // else the end of the stream serves as well
};

class Unplayable : public ::testing::TestWithParam<Failing> {};

TEST_P(Unplayable, EndsTheTrackWithAnEventAndNeverHoldsThePlayer) {
    RadioServer server;
    ASSERT_TRUE(server.listening());
    setNetworkTimeoutForTests(1);
    const QString name = GetParam().name;
    const QString address =
        name == "refused" ? server.refusedAddress() : server.address(name.toLatin1().constData());
    Heard heard;
    auto engine = renderAtOnce(address, heard);
    engine->Run();
    EXPECT_TRUE(waitUntil([&] { return heard.ended + heard.errors > 0; }, 8000));
    if (GetParam().mustBeError) {
        EXPECT_EQ(heard.errors, 1);
        EXPECT_FALSE(heard.error.isEmpty());
    }
    // It stays where it broke off (nothing to await: the check is that nothing moves).
    const double stoppedAt = engine->CurrentPosition();
    QElapsedTimer still;
    still.start();
    while (!still.hasExpired(300)) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(engine->CurrentPosition(), stoppedAt);
    QElapsedTimer clock;
    clock.start();
    engine.reset();
    EXPECT_LT(clock.elapsed(), kNoWaitMs);
    setNetworkTimeoutForTests(5);
}

INSTANTIATE_TEST_SUITE_P(Servers, Unplayable,
                         ::testing::Values(Failing{"silent", true}, Failing{"refused", true},
                                           Failing{"missing", true}, Failing{"drop.mp3", false},
                                           Failing{"radio-drop", false}),
                         [](const auto& p) {
                             std::string name = testName(p.param.name);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace tarvina::test
