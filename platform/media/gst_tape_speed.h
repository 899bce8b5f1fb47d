#pragma once
// The speed control of a tape deck: playing faster raises the pitch with the tempo, as a tape
// running past the head does. The element takes the playback rate of the segment it receives
// (a seek with rate), plays the samples as if they had been recorded at rate x their sample
// rate and hands on a segment of normal speed whose timestamps are the running times. A
// resampler after it brings the relabelled rate back to the output rate with proper filtering,
// which the audio sink's own rate handling (dropping or repeating samples) does not do.
//
// Sink and source take interleaved raw audio of any format the elements after it accept.

typedef struct _GstElement GstElement;

namespace tarvina {

// A new element instance (floating reference, as gst_element_factory_make gives).
GstElement* makeTapeSpeed(const char* name);

}  // namespace tarvina
