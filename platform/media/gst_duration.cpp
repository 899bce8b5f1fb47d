#include "platform/media/gst_duration.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <cstring>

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
    while (!result && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (isParser(element)) result = parserEstimate(element);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return result;
}

}  // namespace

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
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.c_str(), &error);
    std::optional<double> result;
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
