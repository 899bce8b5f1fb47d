#pragma once
// The media engine on GStreamer's playbin: real files, real sound and picture.

#include <memory>

#include "platform/media/media_engine.h"

namespace tarvina {

// A fresh engine with no file; GStreamer is initialised on the first call.
std::shared_ptr<MediaEngine> makeGstEngine();

}  // namespace tarvina
