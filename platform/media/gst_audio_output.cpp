#include "platform/media/gst_audio_output.h"

#include <gst/audio/gstaudiobasesink.h>
#include <gst/base/gstbasetransform.h>
#include <gst/gst.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>

#include "platform/media/gst_level.h"
#include "platform/media/gst_support.h"
#include "platform/media/gst_tape_speed.h"

namespace tarvina {

namespace {

GstElement* make(const char* factory, const char* name) {
    GstElement* e = gst_element_factory_make(factory, name);
    if (!e) g_error("GStreamer element %s is missing", factory);
    return e;
}

GstElement* fallbackSink() {
    GstElement* sink = make("fakesink", "device");
    g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

// The device sink autoaudiosink settled on, still open: the first track takes it, so that its
// pipeline finds the sound server already connected instead of connecting a second time.
std::mutex spareMutex;
GstElement* spareSink = nullptr;

// The factory of the sound device that opens, or "" when none does: the sound sinks by rank,
// the first that opens, as autoaudiosink chooses (which would open a first one only to try it).
// The probe connects to the sound server and so is made once per process, not for every track.
const std::string& deviceFactory() {
    static std::string found;
    static std::once_flag once;
    std::call_once(once, [] {
        GList* factories = gst_element_factory_list_get_elements(
            GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO,
            GST_RANK_MARGINAL);
        factories = g_list_sort(factories, gst_plugin_feature_rank_compare_func);
        for (GList* f = factories; f && found.empty(); f = f->next) {
            auto* factory = GST_ELEMENT_FACTORY(f->data);
            GstElement* sink = gst_element_factory_create(factory, nullptr);
            if (!sink) continue;
            gst_object_ref_sink(sink);
            if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS) {
                found = GST_OBJECT_NAME(factory);
                const std::lock_guard lock(spareMutex);
                spareSink = sink;
            } else {
                gst_element_set_state(sink, GST_STATE_NULL);
                gst_object_unref(sink);
            }
        }
        gst_plugin_feature_list_free(factories);
    });
    return found;
}

// The device asks for its sound this much at a time. Its buffer keeps its default length, so what
// is heard and how far ahead it is written stay the same; only the requests come less often:
// GStreamer's default of 10 ms woke the sound server's thread and the streaming thread a hundred
// times a second each, and that was most of what a playing song cost.
constexpr gint64 kDeviceChunkUs = 40'000;

GstElement* inChunks(GstElement* sink) {
    if (GST_IS_AUDIO_BASE_SINK(sink)) {
        gint64 buffer = 0;
        g_object_get(sink, "buffer-time", &buffer, nullptr);
        if (buffer >= 2 * kDeviceChunkUs)
            g_object_set(sink, "latency-time", kDeviceChunkUs, nullptr);
    }
    return sink;
}

GstElement* takeSpareSink() {
    const std::lock_guard lock(spareMutex);
    return std::exchange(spareSink, nullptr);
}

GstElement* deviceSink() {
    const char* description = std::getenv("TARVINA_AUDIO_SINK");
    if (description && *description) {
        if (GstElement* bin = binFromDescription(description, "device")) return bin;
        g_printerr("TARVINA_AUDIO_SINK \"%s\" is not a valid pipeline description\n", description);
    }
    const std::string& factory = deviceFactory();
    if (GstElement* spare = takeSpareSink()) {
        gst_object_set_name(GST_OBJECT(spare), "device");
        // Handed over as a new element is: the bin it goes into takes this reference.
        g_object_force_floating(G_OBJECT(spare));
        return inChunks(spare);
    }
    if (GstElement* sink =
            factory.empty() ? nullptr : gst_element_factory_make(factory.c_str(), "device")) {
        // Opened here, so that a device gone since the probe leaves the file playing silently;
        // the pipeline then finds it open and does not connect again.
        if (gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
            return inChunks(sink);
        }
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(gst_object_ref_sink(sink));
    }
    // Without a device, play into the void at the pace of the clock instead of failing the file.
    return fallbackSink();
}

}  // namespace

void findAudioDevice() {
    const char* description = std::getenv("TARVINA_AUDIO_SINK");
    if (!description || !*description) deviceFactory();
}

namespace {

// The format a caps event brings, or nullptr for any other event.
const GstStructure* newFormat(GstPadProbeInfo* info) {
    GstCaps* caps = newCaps(info);
    return caps ? gst_caps_get_structure(caps, 0) : nullptr;
}

// The resampler after the tape speed returns to the rate the stream has.
GstPadProbeReturn followInputRate(GstPad*, GstPadProbeInfo* info, gpointer capsfilter) {
    const GstStructure* format = newFormat(info);
    int rate = 0;
    if (format && gst_structure_get_int(format, "rate", &rate) && rate > 0) {
        GstCaps* target = gst_caps_new_simple("audio/x-raw", "rate", G_TYPE_INT, rate, nullptr);
        g_object_set(capsfilter, "caps", target, nullptr);
        gst_caps_unref(target);
    }
    return GST_PAD_PROBE_OK;
}

// audiopanorama works on every buffer, even at the centre, where stereo comes out as it went
// in; there it is left out of the way. A mono stream it always spreads over both channels.
constexpr const char* kStereoInput = "tarvina-stereo-input";

void leaveOutAtCentre(GstElement* balance) {
    gfloat position = 0.0f;
    g_object_get(balance, "panorama", &position, nullptr);
    const bool stereo = g_object_get_data(G_OBJECT(balance), kStereoInput) != nullptr;
    gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(balance), stereo && position == 0.0f);
}

// Before the element takes new caps: whether its input is stereo.
GstPadProbeReturn watchBalanceInput(GstPad*, GstPadProbeInfo* info, gpointer balance) {
    const GstStructure* format = newFormat(info);
    if (!format) return GST_PAD_PROBE_OK;
    int channels = 0;
    gst_structure_get_int(format, "channels", &channels);
    g_object_set_data(G_OBJECT(balance), kStereoInput, channels == 2 ? balance : nullptr);
    leaveOutAtCentre(static_cast<GstElement*>(balance));
    return GST_PAD_PROBE_OK;
}

// Every element here takes and gives raw audio, so their pads fit by their templates; checking
// each link by its formats would ask the whole chain down to the sound device, some thirty
// questions that make the device open a trial stream, while the pipeline's own negotiation asks
// them again anyway.
void linkInOrder(std::initializer_list<GstElement*> chain) {
    GstElement* previous = nullptr;
    for (GstElement* next : chain) {
        if (previous && !gst_element_link_pads_full(previous, "src", next, "sink",
                                                    GST_PAD_LINK_CHECK_TEMPLATE_CAPS)) {
            g_error("cannot link the audio output");
        }
        previous = next;
    }
}

void watchBalance(GstElement* balance) {
    GstPad* in = gst_element_get_static_pad(balance, "sink");
    gst_pad_add_probe(in, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, watchBalanceInput, balance, nullptr);
    gst_object_unref(in);
}

}  // namespace

void setBalancePosition(GstElement* balance, double position) {
    g_object_set(balance, "panorama", position, nullptr);
    leaveOutAtCentre(balance);
}

AudioOutput makeAudioOutput() {
    AudioOutput out;
    out.bin = gst_bin_new("audio-output");
    GstElement* speed = makeTapeSpeed("speed");
    GstElement* resample = make("audioresample", "resample");
    GstElement* rate = make("capsfilter", "rate");
    GstElement* convert = make("audioconvert", "convert");
    out.balance = make("audiopanorama", "balance");
    g_object_set(out.balance, "method", 1 /* simple: attenuate one channel */, nullptr);
    watchBalance(out.balance);
    out.volume = make("volume", "volume");
    out.level = makeLevelMeter("level");
    GstElement* convert2 = make("audioconvert", "convert-out");
    GstElement* resample2 = make("audioresample", "resample-out");
    GstElement* device = deviceSink();
    gst_bin_add_many(GST_BIN(out.bin), speed, resample, rate, convert, out.balance, out.volume,
                     out.level, convert2, resample2, device, nullptr);
    linkInOrder({speed, resample, rate, convert, out.balance, out.volume, out.level, convert2,
                 resample2, device});
    GstPad* in = gst_element_get_static_pad(speed, "sink");
    gst_pad_add_probe(in, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, followInputRate, rate, nullptr);
    gst_element_add_pad(out.bin, gst_ghost_pad_new("sink", in));
    gst_object_unref(in);
    return out;
}

double volumeFactor(int32_t volume) {
    if (volume <= -10000) return 0.0;
    return std::pow(10.0, static_cast<double>(volume) / 2000.0);
}

double panoramaPosition(int32_t balance) {
    if (balance >= 10000) return 1.0;
    if (balance <= -10000) return -1.0;
    const double kept = std::pow(10.0, -std::abs(static_cast<double>(balance)) / 2000.0);
    return balance > 0 ? 1.0 - kept : kept - 1.0;
}

}  // namespace tarvina
