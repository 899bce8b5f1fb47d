#pragma once
// Shared pieces of the engine tests: the generated media, a listener on a sink of the engine's
// pipeline, signal measurements, and waiting while the Qt event loop runs.

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/media_engine.h"

typedef struct _GstPad GstPad;

namespace tarvina::test {

// Stereo 32-bit float into a fakesink that keeps real time, as a sound card would.
inline constexpr const char* kAudioTap =
    "audioconvert ! audio/x-raw,format=F32LE,channels=2 ! fakesink name=tap sync=true";

// Path of a file written by tests/fixtures/make_media.sh.
QString media(const char* name);
// Path of a file written by tests/fixtures/make_library_media.sh (which leaves out a format
// whose encoder is not installed).
QString libraryMedia(const char* name);
// A file name as a test name: "tone.wav" gives "tone_wav", "" gives "no_path".
std::string testName(const char* file);
// A fresh, empty folder for files a test makes itself; removed at the end of the run.
QString scratchDir();

// One buffer as the sink sees it: when it plays (running time of the stamp the sink syncs on)
// and which part of the file it is (stream time), both in seconds.
struct Stamp {
    double running;
    double stream;
};

// Listens on the sink pad of the element of that name in the engine's pipeline (the audio
// sink is "tap", the video appsink "frames"). A flush (a seek) starts the record afresh.
class SinkTap {
  public:
    SinkTap(MediaEngine& engine, const char* element);
    ~SinkTap();

    struct Record {
        int rate = 0;  // audio caps
        std::vector<float> left, right;
        std::vector<Stamp> stamps;
    };
    Record snapshot() const;
    size_t frames() const;  // audio frames or video buffers so far
    void clear();

    struct State;  // shared with the streaming thread

  private:
    GstPad* pad_ = nullptr;
    unsigned long probe_ = 0;
    std::shared_ptr<State> state_;
};

// Runs the event loop until the condition holds; false when it does not within the limit (a
// guard against hanging, not a measurement).
bool waitUntil(const std::function<bool()>& condition, int limitMs = 8000);
// Until the pipeline has finished its last state change or seek.
void settle(MediaEngine& engine);
// Plays until the position has reached `position` or the end.
bool playUntil(MediaEngine& engine, double position);
// Plays a fifth of a second from half a second in, then pauses, and expects the generated media's
// tone in it: 440 Hz at full level. What was heard goes to `heard` when given.
void expectToneFromHalfASecond(MediaEngine& engine, SinkTap::Record* heard = nullptr);

// The sound in a file as a decoder gives it, from its first sample's stamp to its last one's end,
// in seconds (decoded as fast as it goes); 0 when it has none.
double decodedSeconds(const QString& path);

// Measurements on a stretch of samples.
double rms(const std::vector<float>& samples, size_t from = 0);
double decibels(double ratio);
// Frequency from rising zero crossings.
double frequency(const std::vector<float>& samples, int rate, size_t from = 0);
// Level of one frequency (Goertzel), relative to a full-scale sine.
double toneLevel(const std::vector<float>& samples, int rate, double hz, size_t from = 0);

}  // namespace tarvina::test
