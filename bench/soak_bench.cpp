// Long sessions: thousands of automatic advances with the real engine over short files, or a
// hundred thousand with the simulated one, watching memory, open files and threads.
//
//   soak_bench gst TRACKS FILE...   (TARVINA_AUDIO_SINK="fakesink sync=true" keeps it silent)
//   soak_bench sim TRACKS
// Prints one line per figure; the baseline is the process as it was at the 100th track.

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <cstring>

#include "platform/media/gst_engine.h"
#include "platform/media/sim_engine.h"
#include "tests/robustness/soak_driver.h"

using namespace tarvina;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3 || (std::strcmp(argv[1], "gst") != 0 && std::strcmp(argv[1], "sim") != 0)) {
        std::fprintf(stderr, "usage: soak_bench gst TRACKS FILE... | soak_bench sim TRACKS\n");
        return 2;
    }
    const bool real = std::strcmp(argv[1], "gst") == 0;
    soak::SoakOptions options;
    options.tracks = std::atoi(argv[2]);
    options.warmupTrack = std::min(100, options.tracks / 2);
    auto world = std::make_shared<SimWorld>();
    if (real) {
        for (int i = 3; i < argc; ++i) options.playlist.append(QString::fromLocal8Bit(argv[i]));
        options.newEngine = [] { return makeGstEngine(); };
        options.tick = [] { QThread::msleep(10); };
    } else {
        for (int i = 0; i < 10; ++i) {
            const QString path = QStringLiteral("/nonexistent/sim/track%1.mp3").arg(i);
            options.playlist.append(path);
            world->files[path] = SimMedia{0.3 + 0.1 * i, i % 3 == 0};
        }
        // A world of its own for each track: one world remembers every engine it made, which
        // over a hundred thousand tracks would be the harness growing, not the player.
        auto current = std::make_shared<std::shared_ptr<SimWorld>>();
        options.newEngine = [world, current] {
            *current = std::make_shared<SimWorld>();
            (*current)->files = world->files;
            return (*current)->factory()();
        };
        options.tick = [current] {
            if (*current) (*current)->advance(0.25);
        };
    }
    if (options.playlist.isEmpty()) return 2;

    const soak::SoakResult r = soak::runSoak(options);
    const char* kind = real ? "gst" : "sim";
    std::printf("soak %s: %d tracks%s\n", kind, r.tracks, r.stalled ? " (STALLED)" : "");
    std::printf("soak %s: rss at track %d %ld kB, max after %ld kB, end %ld kB, ratio %.3f\n", kind,
                options.warmupTrack, r.atWarmup.rssKb, r.maxRssAfterWarmupKb, r.atEnd.rssKb,
                r.atWarmup.rssKb ? double(r.maxRssAfterWarmupKb) / double(r.atWarmup.rssKb) : 0.0);
    std::printf("soak %s: peak rss (VmHWM) at track %d %ld kB, end %ld kB\n", kind,
                options.warmupTrack, r.atWarmup.peakKb, r.atEnd.peakKb);
    std::printf("soak %s: open fds at track %d %d, max after %d, end %d\n", kind,
                options.warmupTrack, r.atWarmup.fds, r.maxFdsAfterWarmup, r.atEnd.fds);
    std::printf("soak %s: threads at track %d %d, max after %d, end %d\n", kind,
                options.warmupTrack, r.atWarmup.threads, r.maxThreadsAfterWarmup, r.atEnd.threads);
    std::printf("soak %s: slowest handler %.1f ms\n", kind, r.slowestHandlerMs);
    return r.stalled || r.tracks < options.tracks ? 1 : 0;
}
