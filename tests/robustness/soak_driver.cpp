/*
 * Loads a playlist into a real player window on scripted desktop services, double-clicks the first
 * entry, then calls the timer handlers by hand until enough tracks have loaded or no new one comes
 * in time. Loads are counted inside the engine factory, and the loop notices an advance by
 * comparing that count with the last one it saw. An advance makes a sample of /proc/self due; the
 * first taken at or past the warm-up track becomes the baseline, and from there on samples raise
 * the maxima. Failures while setting up throw, whereas a stall is only reported in the result.
 */
#include "soak_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

#include "player/frmdshow.h"
#include "player/playlist_file.h"
#include "tests/support/scripted_services.h"

namespace tarvina::soak {

namespace {

// A missing key gives 0, as does a value that is not a number. From "VmRSS:  5120 kB" the text
// after the key is trimmed to "5120 kB", loses its unit and returns 5120.
long statusField(const QByteArray& status, const char* key) {
    const qsizetype at = status.indexOf(key);
    if (at < 0) return 0;
    const qsizetype end = status.indexOf('\n', at);
    QByteArray value = status.mid(at + qstrlen(key), end - at - qstrlen(key)).trimmed();
    value.replace(" kB", "");
    return value.toLong();
}

}  // namespace

ProcessSample sampleProcess() {
    QFile file("/proc/self/status");
    ProcessSample s;
    if (!file.open(QIODevice::ReadOnly)) return s;
    const QByteArray status = file.readAll();
    s.rssKb = statusField(status, "VmRSS:");
    s.peakKb = statusField(status, "VmHWM:");
    s.threads = static_cast<int>(statusField(status, "Threads:"));
    // Pipes and sockets appear here as links to paths that do not exist, which QDir lists only
    // with the System flag.
    s.fds = static_cast<int>(QDir("/proc/self/fd")
                                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                                 .size());
    return s;
}

SoakResult runSoak(const SoakOptions& options) {
    QTemporaryDir programDir;
    if (!programDir.isValid()) throw std::runtime_error("no temporary folder");
    const QString list = programDir.path() + "/" + kPlaylistWriteName;
    if (const QString error = writePlaylistFile(list, options.playlist); !error.isEmpty()) {
        throw std::runtime_error(error.toStdString());
    }

    SoakResult result;
    // The services point into desktop, so it is declared before the window and outlives it.
    testing::ScriptedDesktop desktop;
    // Every engine the window makes is one track loaded.
    PlayerServices services = desktop.services(
        [&] {
            ++result.tracks;
            return options.newEngine();
        },
        programDir.path());

    frmdshow window(std::move(services));
    window.Form_Load();
    if (window.List1->count() != options.playlist.size()) {
        throw std::runtime_error("the playlist was not read back");
    }

    QElapsedTimer handler;
    auto timed = [&](auto&& call) {
        handler.start();
        call();
        result.slowestHandlerMs =
            std::max(result.slowestHandlerMs, static_cast<double>(handler.nsecsElapsed()) / 1e6);
    };
    setListIndex(window.List1, 0);
    timed([&] { window.List1_DblClick(); });

    QElapsedTimer sinceTrack;
    sinceTrack.start();
    int lastTracks = result.tracks;
    bool sampleDue = false;
    bool warm = false;
    while (result.tracks < options.tracks) {
        options.tick();
        QCoreApplication::processEvents();
        timed([&] { window.Timer1_Timer(); });
        if (window.Timer6->Enabled()) timed([&] { window.Timer6_Timer(); });
        if (result.tracks != lastTracks) {
            lastTracks = result.tracks;
            sinceTrack.restart();
            sampleDue = true;
        } else if (static_cast<double>(sinceTrack.elapsed()) > options.stallSeconds * 1000) {
            result.stalled = true;
            break;
        }
        // A track replaced before settleMs restarts the clock and leaves the sample due: with
        // warmupTrack 6 and a track 6 that ends too soon, the baseline comes from a later track.
        if (sampleDue && sinceTrack.elapsed() >= options.settleMs) {
            sampleDue = false;
            const ProcessSample now = sampleProcess();
            if (!warm && result.tracks >= options.warmupTrack) {
                warm = true;
                result.atWarmup = now;
            }
            if (warm) {
                result.maxRssAfterWarmupKb = std::max(result.maxRssAfterWarmupKb, now.rssKb);
                result.maxFdsAfterWarmup = std::max(result.maxFdsAfterWarmup, now.fds);
                result.maxThreadsAfterWarmup = std::max(result.maxThreadsAfterWarmup, now.threads);
            }
        }
    }
    // The last track, too, is sampled once it has settled.
    while (sinceTrack.elapsed() < options.settleMs) {
        options.tick();
        QCoreApplication::processEvents();
    }
    // Taken before Form_Unload, so that it compares with atWarmup, which also saw a loaded window.
    result.atEnd = sampleProcess();
    window.Form_Unload();
    return result;
}

}  // namespace tarvina::soak
