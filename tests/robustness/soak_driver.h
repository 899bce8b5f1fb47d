#pragma once
// Drives a player window through many automatic advances, as its timers would, and watches the
// process while it does: memory, open files and threads must stay flat over a long session.
// Shared by the robustness tests (a short run) and the soak bench (a long one).

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/media/media_engine.h"

namespace tarvina::soak {

struct ProcessSample {
    long rssKb = 0;   // resident now
    long peakKb = 0;  // resident at most so far (VmHWM)
    int fds = 0;
    int threads = 0;
};
ProcessSample sampleProcess();

struct SoakResult {
    int tracks = 0;          // tracks loaded by the window
    ProcessSample atWarmup;  // when the warm-up track was loaded
    ProcessSample atEnd;
    long maxRssAfterWarmupKb = 0;
    int maxFdsAfterWarmup = 0;
    int maxThreadsAfterWarmup = 0;
    double slowestHandlerMs = 0;  // longest single timer handler or double-click
    bool stalled = false;         // no new track within the stall bound
};

struct SoakOptions {
    QStringList playlist;  // cycled through by the window's auto-advance
    int tracks = 30;       // stop after this many loaded tracks
    int warmupTrack = 10;  // the sample everything is compared with
    MediaEngineFactory newEngine;
    // One tick of the clock: the simulated world advances it; the real one sleeps and lets
    // GStreamer and Qt work.
    std::function<void()> tick;
    double stallSeconds = 10;  // of wall time without a new track
    // A sample waits until its track has played this long, when a real pipeline has finished
    // setting itself up (its count of open files varies until then); a track that ends sooner is
    // not sampled. 0: at once.
    int settleMs = 0;
};

SoakResult runSoak(const SoakOptions& options);

}  // namespace tarvina::soak
