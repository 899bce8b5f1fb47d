#pragma once
// The media engine on GStreamer (playbin; a file of sound alone through decodebin and the audio
// output, gst_song_pipeline.h): real files, real sound and picture.

#include <QString>
#include <memory>

#include "platform/media/media_engine.h"

namespace tarvina {

// A fresh engine with no file; GStreamer is initialised on the first call.
std::shared_ptr<MediaEngine> makeGstEngine();
// An engine whose pipeline for the file is already on its way to preroll: its RenderFile of the
// same path only waits for the rest, and plays what a fresh engine would.
std::shared_ptr<MediaEngine> makeGstEngineRendering(const QString& path);
// The same for a file of sound alone, started as a song whatever its bytes say by now (one that
// is not is handed to playbin by RenderFile): it holds nothing of the display, so any thread may
// make it, before the display is open too.
std::shared_ptr<MediaEngine> makeGstSongEngineRendering(const QString& path);

}  // namespace tarvina
