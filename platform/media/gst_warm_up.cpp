#include "platform/media/gst_warm_up.h"

#include <gst/gst.h>

#include "platform/media/gst_audio_output.h"
#include "platform/media/gst_support.h"

namespace tarvina {

namespace {

// What every track builds, and what a song is decoded with. Making one of each loads its plugin
// and registers its types; video decoders are left to the first video, as they map much more.
constexpr const char* kSongElements[] = {
    "playbin",    "uridecodebin",   "decodebin",      "filesrc",      "typefind",
    "queue",      "mpegaudioparse", "mpg123audiodec", "audioconvert", "audioresample",
    "capsfilter", "audiopanorama",  "volume",         "fakesink",     "identity",
};
// The video output every track is given. The X image sink's plugin makes Xlib thread-safe as it
// loads, which must not race the window's own opening of the display.
constexpr const char* kVideoOutputElements[] = {"videoconvert", "appsink", "ximagesink"};

// Every file is typefound; the typefinders' plugin brings GIO and its libraries with it.
constexpr const char* kTrackPlugins[] = {"typefindfunctions"};

template <std::size_t N>
void makeOneOfEach(const char* const (&factories)[N]) {
    for (const char* factory : factories) {
        if (GstElement* e = gst_element_factory_make(factory, nullptr)) {
            gst_object_unref(gst_object_ref_sink(e));
        }
    }
}

void warmUpSong() {
    ensureGstInit();
    // First, as the first track's output waits for it.
    findAudioDevice();
    for (const char* name : kTrackPlugins) {
        if (GstPlugin* plugin = gst_plugin_load_by_name(name)) gst_object_unref(plugin);
    }
    makeOneOfEach(kSongElements);
}

}  // namespace

void GstWarmUp::startSong() {
    if (song_.joinable() || thread_.joinable()) return;
    song_ = std::thread(warmUpSong);
}

void GstWarmUp::start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([] {
        warmUpSong();  // at once when the song's part has run already
        makeOneOfEach(kVideoOutputElements);
    });
}

GstWarmUp::~GstWarmUp() {
    if (song_.joinable()) song_.join();
    if (thread_.joinable()) thread_.join();
}

}  // namespace tarvina
