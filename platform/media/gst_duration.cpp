/*
 * Finds a playing time by asking a pipeline, by counting frames on a background thread, or by
 * running a GstDiscoverer. The elements inside a pipeline show how far its own answer can be
 * relied on: parsers and demuxers are recognised by their factory's name or class. A LengthScan
 * shares its mutex-guarded State with the counting thread, so either may outlive the other.
 */
#include "platform/media/gst_duration.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/media/frame_scan.h"

namespace tarvina {

namespace {

bool isParser(GstElement* element) {
    GstElementFactory* factory = gst_element_get_factory(element);
    const char* klass =
        factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    return klass && std::strstr(klass, "Parser");
}

// The stream's size as the parser receives it (tags already taken off), in the parser's time.
std::optional<double> parserEstimate(GstElement* parser) {
    GstPad* sink = gst_element_get_static_pad(parser, "sink");
    if (!sink) return std::nullopt;
    gint64 bytes = 0;
    gint64 ns = 0;
    std::optional<double> result;
    // The byte count comes from the element upstream of the parser, and the parser converts it at
    // the bit rate it has worked out. 4,000,000 bytes at 128 kbit/s give 250 seconds.
    if (gst_pad_peer_query_duration(sink, GST_FORMAT_BYTES, &bytes) && bytes > 0 &&
        gst_element_query_convert(parser, GST_FORMAT_BYTES, bytes, GST_FORMAT_TIME, &ns) &&
        ns > 0) {
        result = static_cast<double>(ns) / GST_SECOND;
    }
    gst_object_unref(sink);
    return result;
}

std::optional<double> parsersEstimate(GstElement* pipeline) {
    if (!GST_IS_BIN(pipeline)) return std::nullopt;
    std::optional<double> result;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    // The first parser that yields a time ends the walk; one that cannot convert is passed over.
    while (!result && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (isParser(element)) result = parserEstimate(element);
        // Drops the reference the iterator put into the value, and leaves the value ready for the
        // next element.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return result;
}

const char* factoryName(GstElement* element) {
    GstElementFactory* factory = gst_element_get_factory(element);
    // An empty name rather than null, because callers build a std::string from it.
    return factory ? GST_OBJECT_NAME(factory) : "";
}

bool isDemuxer(GstElement* element) {
    GstElementFactory* factory = gst_element_get_factory(element);
    const char* klass =
        factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    return klass && std::strstr(klass, "Demux");
}

}  // namespace

// Needs a frame parser and no container, so the walk goes through the elements without stopping at
// the first parser: a demuxer may come after it. An MP3 with id3demux and mpegaudioparse gives
// true; AAC in MP4, with qtdemux and aacparse, gives false.
bool playsFrameStream(GstElement* pipeline) {
    if (!GST_IS_BIN(pipeline)) return false;
    bool frameParser = false;
    bool container = false;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        const std::string name = factoryName(element);
        if (name == "mpegaudioparse" || name == "aacparse") frameParser = true;
        // Tags before or after the frames are taken off by a demuxer of their own.
        if (isDemuxer(element) && name != "id3demux" && name != "apedemux") container = true;
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return frameParser && !container;
}

bool pipelineEstimatesLength(GstElement* pipeline) {
    gint64 ns = 0;
    // Without a positive length here, pipelineDuration can only fall back on a parser's estimate,
    // so this counts as estimating too.
    if (!gst_element_query_duration(pipeline, GST_FORMAT_TIME, &ns) || ns <= 0) return true;
    bool estimating = false;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        const std::string name = factoryName(GST_ELEMENT(g_value_get_object(&item)));
        if (name == "mpegpsdemux" || name == "tsdemux" || name == "matroskademux") {
            estimating = true;
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return estimating;
}

// The mutex guards both values. The finished flag is needed beside the seconds because a completed
// count may also have found nothing.
struct LengthScan::State {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<double> seconds;
};

LengthScan::LengthScan(const std::string& fileName) : state_(std::make_shared<State>()) {
    // The thread is detached, so it holds its own reference to the state and its own copy of the
    // name, and uses nothing of the LengthScan object.
    std::thread([state = state_, fileName] {
        const auto seconds = frameFileSeconds(fileName);
        // Locked only after the file has been read, so that running() and result() are not held up
        // by the count itself.
        std::lock_guard lock(state->mutex);
        state->seconds = seconds;
        state->finished = true;
        state->done.notify_all();
    }).detach();
}

std::optional<double> LengthScan::result(int waitMs) const {
    // A default-constructed scan has no state and answers at once.
    if (!state_) return std::nullopt;
    std::unique_lock lock(state_->mutex);
    // The predicate is tested before waiting, so a finished count returns at once even with a wait
    // of 0, and a spurious wakeup does not end the wait early. After a timeout the seconds are
    // still empty.
    state_->done.wait_for(lock, std::chrono::milliseconds(waitMs),
                          [&] { return state_->finished; });
    return state_->seconds;
}

bool LengthScan::running() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return !state_->finished;
}

std::optional<double> pipelineDuration(GstElement* pipeline) {
    gint64 ns = 0;
    if (gst_element_query_duration(pipeline, GST_FORMAT_TIME, &ns) && ns > 0) {
        return static_cast<double>(ns) / GST_SECOND;
    }
    return parsersEstimate(pipeline);
}

std::optional<double> discoverDuration(const std::string& uri, double timeoutSeconds) {
    GError* error = nullptr;
    GstDiscoverer* discoverer =
        gst_discoverer_new(static_cast<GstClockTime>(timeoutSeconds * GST_SECOND), &error);
    if (!discoverer) {
        g_clear_error(&error);
        return std::nullopt;
    }
    // Blocks the calling thread until the discoverer is done or its timeout has run out.
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.c_str(), &error);
    std::optional<double> result;
    // An info object can come back for a failed or timed-out run as well, so its result is checked
    // before its duration is used.
    if (info && gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK) {
        const GstClockTime d = gst_discoverer_info_get_duration(info);
        if (GST_CLOCK_TIME_IS_VALID(d) && d > 0) result = static_cast<double>(d) / GST_SECOND;
    }
    g_clear_error(&error);
    if (info) gst_discoverer_info_unref(info);
    g_object_unref(discoverer);
    return result;
}

}  // namespace tarvina
