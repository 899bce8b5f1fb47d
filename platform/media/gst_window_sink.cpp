/*
 * Ties GStreamer's X image sink to a native Qt window and reads frames back from it.
 * windowSinkUsable decides first whether this path applies at all. A WindowTarget then holds a
 * reference to the sink and the handle it should draw into. The user-interface thread changes that
 * handle through point, the streaming thread hands it over again through keepPointed, and one
 * mutex keeps the two in order.
 */
#include "platform/media/gst_window_sink.h"

#include <gst/gst.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>

#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include "platform/media/gst_video_output.h"

namespace tarvina {

namespace {

// Made once and kept: a sink may still point at it while its pipeline goes down.
WId parkingWindow() {
    static QWindow* const window = [] {
        auto* parked = new QWindow;
        parked->setObjectName(QStringLiteral("video-parking"));
        // Gives the window its native handle without showing it.
        parked->create();
        return parked;
    }();
    return window->winId();
}

QImage copyRgb32(GstSample* sample) {
    GstVideoInfo info;
    // The deep copy owns its pixels, so the caller may release the sample straight afterwards.
    return wrapRgb32(sample, &info).copy();
}

}  // namespace

bool windowSinkUsable() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    if (QThread::currentThread() != qApp->thread()) return false;
    const QByteArray asked = qgetenv("TARVINA_VIDEO_OUTPUT");
    if (asked == "painted") return false;
    GstElementFactory* factory = gst_element_factory_find("ximagesink");
    if (!factory) return false;
    gst_object_unref(factory);
    return true;
}

WindowTarget::WindowTarget(GstElement* sink)
    : sink_(GST_ELEMENT(gst_object_ref(sink))), window_(parkingWindow()) {}

WindowTarget::~WindowTarget() { gst_object_unref(sink_); }

void WindowTarget::point(WId window) {
    std::lock_guard lock(mutex_);
    // window_ is thus never 0, a handle that would leave the sink free to open its own window.
    window_ = window ? window : parkingWindow();
    // A sink that is down has no window, and it would connect to the display for this one:
    // it gets it with its next format.
    if (GST_STATE(sink_) == GST_STATE_NULL) return;
    // Still under the lock, so keepPointed cannot put the previous handle back after this one.
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(sink_), window_);
}

void WindowTarget::keepPointed() {
    std::lock_guard lock(mutex_);
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(sink_), window_);  // nothing if it has it
}

void WindowTarget::expose() { gst_video_overlay_expose(GST_VIDEO_OVERLAY(sink_)); }

QImage WindowTarget::lastFrame() const {
    GstSample* sample = nullptr;
    // Hands over a reference of its own, or null before the first frame; it is released at the
    // end.
    g_object_get(sink_, "last-sample", &sample, nullptr);
    if (!sample) return {};
    GstVideoInfo info;
    QImage image;
    if (GstCaps* caps = gst_sample_get_caps(sample);
        caps && gst_video_info_from_caps(&info, caps)) {
        if (GST_VIDEO_INFO_FORMAT(&info) == gst_video_format_from_string(kRgb32Format)) {
            image = copyRgb32(sample);
        } else {
            // Width and height stay the frame's own, so only the pixel format changes.
            GstCaps* rgb = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, kRgb32Format,
                                               "width", G_TYPE_INT, info.width, "height",
                                               G_TYPE_INT, info.height, nullptr);
            // Blocks for up to a second; on failure the image stays null.
            if (GstSample* converted = gst_video_convert_sample(sample, rgb, GST_SECOND, nullptr)) {
                image = copyRgb32(converted);
                gst_sample_unref(converted);
            }
            gst_caps_unref(rgb);
        }
    }
    gst_sample_unref(sample);
    return image;
}

}  // namespace tarvina
