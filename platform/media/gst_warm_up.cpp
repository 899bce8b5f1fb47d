#include "platform/media/gst_warm_up.h"

#include <dlfcn.h>
#include <gst/gst.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "platform/media/gst_audio_output.h"
#include "platform/media/gst_engine.h"
#include "platform/media/gst_song_pipeline.h"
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

// The files of the plugins a song is played with. Mapping them and the libraries they bring (the
// sound server's client, GIO, the decoder's) is most of what loading a plugin costs; done while
// GStreamer reads its registry, GStreamer then finds them in memory.
constexpr const char* kSongPluginFiles[] = {
    "libgstpulseaudio.so",   "libgsttypefindfunctions.so",
    "libgstplayback.so",     "libgstcoreelements.so",
    "libgstaudioconvert.so", "libgstaudioresample.so",
    "libgstaudiofx.so",      "libgstvolume.so",
    "libgstlevel.so",        "libgstaudioparsers.so",
    "libgstmpg123.so",
};

void mapSongPlugins() {
#ifdef TARVINA_GST_PLUGINS_DIR
    // Plugins looked for elsewhere are left to GStreamer.
    if (std::getenv("GST_PLUGIN_SYSTEM_PATH") || std::getenv("GST_PLUGIN_SYSTEM_PATH_1_0")) return;
    const std::string dir = TARVINA_GST_PLUGINS_DIR "/";
    // Kept open: GStreamer opens the same files and its handles hold them from then on.
    for (const char* file : kSongPluginFiles) dlopen((dir + file).c_str(), RTLD_LAZY | RTLD_LOCAL);
#endif
}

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

void GstWarmUp::startSong(const QString& path) {
    if (song_.joinable() || thread_.joinable()) return;
    libraries_ = std::thread(mapSongPlugins);
    std::promise<std::shared_ptr<MediaEngine>> made;
    const bool song = soundOnlyFile(path);
    if (song) songEngine_ = made.get_future();
    song_ = std::thread([song, path, made = std::move(made)]() mutable {
        if (song) {
            ensureGstInit();
            try {
                made.set_value(makeGstSongEngineRendering(path));
            } catch (...) {
                made.set_exception(std::current_exception());
            }
        }
        warmUpSong();
    });
}

std::shared_ptr<MediaEngine> GstWarmUp::takeSongEngine() {
    return songEngine_.valid() ? songEngine_.get() : nullptr;
}

void GstWarmUp::start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([] {
        warmUpSong();  // at once when the song's part has run already
        makeOneOfEach(kVideoOutputElements);
    });
}

GstWarmUp::~GstWarmUp() {
    if (libraries_.joinable()) libraries_.join();
    if (song_.joinable()) song_.join();
    if (thread_.joinable()) thread_.join();
}

}  // namespace tarvina
