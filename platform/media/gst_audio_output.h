#pragma once
// The audio end of the engine's pipeline: tape-deck speed (pitch follows the rate), a clean
// resampler back to the stream's own sample rate, balance, volume, and the sound device.
//
// The device is the one autoaudiosink chooses, found once per process; when no sound device can be
// opened the sound goes to a fakesink that still runs in real time, so playback, positions and the
// end of a file behave as usual. The environment variable TARVINA_AUDIO_SINK replaces the device by
// a gst-launch style description, for machines without sound (tests, CI), e.g. "fakesink sync=true"
// or "audioconvert ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! filesink location=/tmp/x.raw
// sync=true". A description that does not parse is reported on stderr and the default is used.

#include <cstdint>

typedef struct _GstElement GstElement;

namespace tarvina {

struct AudioOutput {
    GstElement* bin = nullptr;      // floating, for playbin's audio-sink
    GstElement* balance = nullptr;  // audiopanorama inside bin
    GstElement* volume = nullptr;   // volume inside bin
    GstElement* level = nullptr;    // level meter after the volume (gst_level.h)
};

AudioOutput makeAudioOutput();

// Sets the balance element's position (see panoramaPosition); at the centre the element passes
// stereo through untouched.
void setBalancePosition(GstElement* balance, double position);

// Finds the sound device now rather than at the first track (the answer is kept for the process);
// nothing to find when TARVINA_AUDIO_SINK names the sink.
void findAudioDevice();

// Volume in hundredths of a decibel (0 full, -10000 and below silence) as a linear factor.
double volumeFactor(int32_t volume);
// Balance -10000..10000 as audiopanorama's simple-method position: the other channel is
// attenuated by |balance| hundredths of a decibel, fully at 10000.
double panoramaPosition(int32_t balance);

}  // namespace tarvina
