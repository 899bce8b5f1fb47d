#include "platform/media/gst_duration.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

namespace tarvina {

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
