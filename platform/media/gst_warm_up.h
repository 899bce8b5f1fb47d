#pragma once
// GStreamer made ready before the first track, on threads of their own: initialised, the
// elements a song passes through loaded, the sound device found, then the video output's. The
// first track then only builds its pipeline; one that comes sooner waits for what it needs (each
// piece happens once, and a second caller waits for the first).

#include <QString>
#include <future>
#include <memory>
#include <thread>

namespace tarvina {

class MediaEngine;

class GstWarmUp {
  public:
    GstWarmUp() = default;
    ~GstWarmUp();  // waits for the threads, which end on their own in well under a second
    GstWarmUp(const GstWarmUp&) = delete;
    GstWarmUp& operator=(const GstWarmUp&) = delete;

    // Once, at launch with a file to play: what a song needs, beside the window's own start-up.
    // Nothing of the display's: that waits for the window, which opens the display first. A file
    // of sound alone gets its engine there first, its pipeline prerolling from the start, as it
    // needs nothing of the display either.
    void startSong(const QString& path);
    // Whether startSong is making an engine for its file.
    bool makesSongEngine() const { return songEngine_.valid(); }
    // That engine, once: waits for it. Null when there is none (any more).
    std::shared_ptr<MediaEngine> takeSongEngine();
    // Once; meant for when the window is on screen: everything, the video output's too.
    void start();

  private:
    std::future<std::shared_ptr<MediaEngine>> songEngine_;
    std::thread libraries_;
    std::thread song_;
    std::thread thread_;
};

}  // namespace tarvina
