#pragma once
// The loudness of the sound as it is heard: GStreamer's level element in the audio output, after
// volume and balance, measures every stretch of sound on its way to the device. Its readings come
// on the streaming thread, ahead of the sound; each is kept with the running time at which it
// is heard, and read back on the main loop by the running time of the pipeline's clock.

#include <array>
#include <cstdint>
#include <mutex>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace tarvina {

// The level element for the audio output: a reading every 100 ms.
GstElement* makeLevelMeter(const char* name);

class LevelReadings {
  public:
    // Keeps the reading a message carries; false when the message is not one of the meter's.
    // Any thread.
    bool take(GstMessage* message);
    // The reading heard at a running time (ns); 0 when none has come for it.
    double at(uint64_t runningTime) const;
    // The reading heard now in the pipeline, which must be playing.
    double now(GstElement* pipeline) const;
    void clear();

  private:
    struct Reading {
        uint64_t start = 0;
        uint64_t end = 0;
        double rms = 0.0;
    };
    mutable std::mutex mutex_;
    std::array<Reading, 64> ring_{};
    size_t next_ = 0;
    size_t count_ = 0;
};

}  // namespace tarvina
