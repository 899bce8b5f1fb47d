#pragma once
// The length of a file. A prerolled pipeline tells most files' length at once and exactly. A
// bare run of MPEG audio or ADTS frames has no index: its parser extrapolates from the first
// frames (a variable bit rate MP3 without a Xing header is then far off), so such a file's
// frames are counted, on a thread of its own while the pipeline prerolls. A second pipeline
// that plays the file through is the last resort.

#include <memory>
#include <optional>
#include <string>

typedef struct _GstElement GstElement;

namespace tarvina {

// Seconds, from a prerolled pipeline, or nothing when it cannot tell. For some kinds (MPEG
// program streams, Matroska without a length) it is the demuxer's estimate.
std::optional<double> pipelineDuration(GstElement* pipeline);

// Seconds, or nothing when the file's length cannot be found within the time given.
std::optional<double> discoverDuration(const std::string& uri, double timeoutSeconds);

// True when the prerolled pipeline plays the file as a bare stream of audio frames (MPEG audio
// or ADTS, tags aside), whose counted length is then the true one.
bool playsFrameStream(GstElement* pipeline);

// True when the prerolled pipeline's length is an estimate: its demuxer guesses it (MPEG
// program and transport streams from clock references, Matroska without a length from its last
// cluster), or only a parser's extrapolation tells it.
bool pipelineEstimatesLength(GstElement* pipeline);

// The frame count of a file (by the bytes of its name), started at once on a thread of its own.
// Dropping the scan does not wait for it.
class LengthScan {
  public:
    LengthScan() = default;
    explicit LengthScan(const std::string& fileName);
    // The seconds counted, waiting at most this long; nothing when the file is no frame stream
    // or the count is not done in time (it goes on, and a later call may have it).
    std::optional<double> result(int waitMs) const;
    bool running() const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace tarvina
