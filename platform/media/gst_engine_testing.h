#pragma once
// For the engine's own tests: the pipeline behind an engine made by makeGstEngine (a playbin),
// so that a test can watch what reaches the sinks. Not for the player.

#include "platform/media/media_engine.h"

typedef struct _GstElement GstElement;

namespace tarvina {

class VideoPicture;

GstElement* gstEnginePipeline(MediaEngine& engine);
// How long a server may send nothing before an address fails (5 s for the player).
void setNetworkTimeoutForTests(int seconds);
VideoPicture* gstEnginePicture(MediaEngine& engine);

}  // namespace tarvina
