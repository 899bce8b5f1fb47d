// A short soak: many automatic advances must leave open files, threads and memory where they
// were after the first few tracks. The long runs are bench/soak_bench.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>

#include "platform/media/gst_engine.h"
#include "platform/media/sim_engine.h"
#include "soak_driver.h"

#if defined(__SANITIZE_ADDRESS__)
#define TARVINA_ASAN 1  // the sanitizer keeps freed memory aside: resident size only grows
#else
#define TARVINA_ASAN 0
#endif

namespace tarvina::testing {
namespace {

QString soakFile(const char* name) {
    const QString dir = QStringLiteral(TARVINA_BAD_MEDIA_DIR);
    if (!QFile::exists(dir + "/short.mp3")) {
        QProcess::execute("/bin/sh", {QStringLiteral(TARVINA_MAKE_BAD_MEDIA), dir});
    }
    return dir + "/" + name;
}

void expectFlat(const soak::SoakResult& r, int tracks) {
    EXPECT_FALSE(r.stalled);
    EXPECT_EQ(r.tracks, tracks);
    EXPECT_LE(r.atEnd.fds, r.atWarmup.fds + 2);
    EXPECT_LE(r.atEnd.threads, r.atWarmup.threads + 3);
}

TEST(Soak, AutoAdvancesOnTheRealEngineKeepFilesAndThreadsFlat) {
    if (qEnvironmentVariableIsEmpty("TARVINA_AUDIO_SINK")) {
        qputenv("TARVINA_AUDIO_SINK", "fakesink sync=true");
    }
    soak::SoakOptions o;
    o.playlist = {soakFile("short.wav"), soakFile("short.mp3"), soakFile("good.avi")};
    o.tracks = 30;
    o.warmupTrack = 6;
    // Sampled in the video, the one track that plays on (the short ones end at once), once its
    // pipeline is set up: right after the load its open files vary by a few with the timing.
    o.settleMs = 300;
    o.newEngine = [] { return makeGstEngine(); };
    o.tick = [] { QThread::msleep(10); };
    const soak::SoakResult r = soak::runSoak(o);
    expectFlat(r, o.tracks);
    EXPECT_LT(r.slowestHandlerMs, 5000);
}

TEST(Soak, AutoAdvancesOnTheSimulatedEngineKeepMemoryFlat) {
    soak::SoakOptions o;
    auto files = std::make_shared<std::map<QString, SimMedia>>();
    for (int i = 0; i < 5; ++i) {
        const QString path = QStringLiteral("/nonexistent/track%1.mp3").arg(i);
        o.playlist.append(path);
        (*files)[path] = SimMedia{0.4, i == 2};
    }
    o.tracks = 5000;
    o.warmupTrack = 500;
    // One world per track: a world remembers every engine it made.
    auto world = std::make_shared<std::shared_ptr<SimWorld>>();
    o.newEngine = [files, world] {
        *world = std::make_shared<SimWorld>();
        (*world)->files = *files;
        return (*world)->factory()();
    };
    o.tick = [world] {
        if (*world) (*world)->advance(0.25);
    };
    const soak::SoakResult r = soak::runSoak(o);
    expectFlat(r, o.tracks);
    if (!TARVINA_ASAN) {
        EXPECT_LE(r.atEnd.rssKb, r.atWarmup.rssKb + 2048);
    }
}

}  // namespace
}  // namespace tarvina::testing
