#include "platform/media/gst_warm_up.h"

#include <gst/gst.h>

#include "platform/media/gst_audio_output.h"
#include "platform/media/gst_support.h"

namespace tarvina {

namespace {

// What every track builds, and what a song is decoded with. Making one of each loads its plugin
// and registers its types; video decoders are left to the first video, as they map much more.
constexpr const char* kTrackElements[] = {
    "playbin",    "uridecodebin",   "decodebin",      "filesrc",      "typefind",
    "queue",      "mpegaudioparse", "mpg123audiodec", "audioconvert", "audioresample",
    "capsfilter", "audiopanorama",  "volume",         "videoscale",   "videoconvert",
    "appsink",    "ximagesink",     "fakesink",       "identity",
};

// Every file is typefound; the typefinders' plugin brings GIO and its libraries with it.
constexpr const char* kTrackPlugins[] = {"typefindfunctions"};

void loadTrackElements() {
    for (const char* name : kTrackPlugins) {
        if (GstPlugin* plugin = gst_plugin_load_by_name(name)) gst_object_unref(plugin);
    }
    for (const char* factory : kTrackElements) {
        if (GstElement* e = gst_element_factory_make(factory, nullptr)) {
            gst_object_unref(gst_object_ref_sink(e));
        }
    }
}

}  // namespace

void GstWarmUp::start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([] {
        ensureGstInit();
        loadTrackElements();
        findAudioDevice();
    });
}

GstWarmUp::~GstWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace tarvina
