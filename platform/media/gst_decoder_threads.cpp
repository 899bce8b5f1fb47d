/*
 * Sets max-threads on each avdec_h264 element that playbin sets up. An element-setup handler gives
 * it one thread at first and puts a probe on its sink pad; the probe then sets the count from the
 * picture size in each caps event, before the decoder handles that event.
 */
#include "platform/media/gst_decoder_threads.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/media/gst_support.h"

namespace tarvina {

namespace {

constexpr long kPixelsPerThread = 1280L * 720L;

// Before the decoder opens for a stream, which is when it reads its thread count.
GstPadProbeReturn sizeThreads(GstPad*, GstPadProbeInfo* info, gpointer decoder) {
    GstCaps* caps = newCaps(info);
    if (!caps) return GST_PAD_PROBE_OK;
    int width = 0;
    int height = 0;
    const GstStructure* format = gst_caps_get_structure(caps, 0);
    // Caps that lack either dimension leave the earlier count in place. The probe stays on the
    // pad, so later caps with a new size set the count again.
    if (gst_structure_get_int(format, "width", &width) &&
        gst_structure_get_int(format, "height", &height)) {
        g_object_set(decoder, "max-threads",
                     decoderThreads(width, height, std::thread::hardware_concurrency()), nullptr);
    }
    return GST_PAD_PROBE_OK;
}

void onElementSetup(GstElement*, GstElement* element, gpointer) {
    GstElementFactory* factory = gst_element_get_factory(element);
    // The signal comes for each element playbin sets up, and one not made by a factory has none to
    // name.
    if (!factory || std::strcmp(GST_OBJECT_NAME(factory), "avdec_h264") != 0) return;
    g_object_set(element, "max-threads", 1, nullptr);  // until the stream tells its size
    GstPad* in = gst_element_get_static_pad(element, "sink");
    gst_pad_add_probe(in, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, sizeThreads, element, nullptr);
    gst_object_unref(in);
}

}  // namespace

// Rounds up: 1920 x 1080 is 2,073,600 pixels, 2.25 times the unit, so 3 threads, or 2 on two
// cores. hardware_concurrency may return 0; the inner max keeps the upper bound at 1, as clamp
// needs its bounds in order.
int decoderThreads(int width, int height, unsigned cores) {
    const long pixels = std::max(1L, static_cast<long>(width) * std::max(1, height));
    const long wanted = (pixels + kPixelsPerThread - 1) / kPixelsPerThread;
    return static_cast<int>(std::clamp(wanted, 1L, std::max(1L, static_cast<long>(cores))));
}

void limitDecoderThreads(GstElement* playbin) {
    g_signal_connect(playbin, "element-setup", G_CALLBACK(onElementSetup), nullptr);
}

}  // namespace tarvina
