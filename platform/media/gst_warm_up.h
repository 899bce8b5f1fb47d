#pragma once
// GStreamer made ready before the first track, on a thread of its own: initialised, the elements
// a song passes through loaded, the sound device found. The first track then only builds its
// pipeline; one that comes sooner waits for what it needs (each piece happens once, and a second
// caller waits for the first).

#include <thread>

namespace tarvina {

class GstWarmUp {
  public:
    GstWarmUp() = default;
    ~GstWarmUp();  // waits for the thread, which ends on its own in well under a second
    GstWarmUp(const GstWarmUp&) = delete;
    GstWarmUp& operator=(const GstWarmUp&) = delete;

    void start();  // once; meant for when the window is on screen

  private:
    std::thread thread_;
};

}  // namespace tarvina
