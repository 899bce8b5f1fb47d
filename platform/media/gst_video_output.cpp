#include "platform/media/gst_video_output.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/gst_picture_scaler.h"
#include "platform/media/gst_support.h"
#include "platform/media/gst_window_sink.h"
#include "platform/repaint_pacer.h"

namespace tarvina {

namespace {

// A frame mapped for reading; the QImage that wraps it unmaps it when its last copy goes. The
// mapping holds the buffer, never the sample: appsink reuses its sample for the next frame and
// may change it only while nobody else holds it.
struct MappedFrame {
    GstVideoFrame frame;
};

void releaseFrame(void* info) {
    auto* mapped = static_cast<MappedFrame*>(info);
    gst_video_frame_unmap(&mapped->frame);
    delete mapped;
}

GstFlowReturn takeSample(GstSample* sample, gpointer user) {
    if (!sample) return GST_FLOW_OK;
    GstVideoInfo info;
    QImage image = wrapRgb32(sample, &info);
    gst_sample_unref(sample);
    if (image.isNull()) return GST_FLOW_OK;
    const int w = GST_VIDEO_INFO_WIDTH(&info);
    const int h = GST_VIDEO_INFO_HEIGHT(&info);
    const int parN = GST_VIDEO_INFO_PAR_N(&info);
    const int parD = GST_VIDEO_INFO_PAR_D(&info);
    double aspect = h > 0 ? static_cast<double>(w) / h : 0.0;
    if (parN > 0 && parD > 0) aspect = aspect * parN / parD;
    static_cast<VideoOutput*>(user)->post(std::move(image), aspect);
    return GST_FLOW_OK;
}

GstFlowReturn onPreroll(GstAppSink* sink, gpointer user) {
    return takeSample(gst_app_sink_pull_preroll(sink), user);
}

GstFlowReturn onSample(GstAppSink* sink, gpointer user) {
    return takeSample(gst_app_sink_pull_sample(sink), user);
}

}  // namespace

QImage wrapRgb32(GstSample* sample, GstVideoInfo* info) {
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstCaps* caps = gst_sample_get_caps(sample);
    auto* mapped = new MappedFrame{};
    if (!buffer || !caps || !gst_video_info_from_caps(info, caps) ||
        !gst_video_frame_map(&mapped->frame, info, buffer, GST_MAP_READ)) {
        delete mapped;
        return {};
    }
    return QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped->frame, 0)),
                  GST_VIDEO_INFO_WIDTH(info), GST_VIDEO_INFO_HEIGHT(info),
                  GST_VIDEO_FRAME_PLANE_STRIDE(&mapped->frame, 0), QImage::Format_RGB32,
                  releaseFrame, mapped);
}

QSizeF fitAspect(QSizeF place, double aspect) {
    double w = place.width();
    double h = w / aspect;
    if (h > place.height()) {
        h = place.height();
        w = h * aspect;
    }
    return {w, h};
}

VideoPicture::VideoPicture(QWidget* owner, std::shared_ptr<WindowTarget> target)
    : QWidget(owner), target_(std::move(target)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    if (!target_) return;
    // A window of its own, drawn by the sink alone; the deck's other widgets stay windowless.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    target_->point(winId());
}

VideoPicture::~VideoPicture() {
    // Before the window goes: the sink must not put a frame into a window that no longer is.
    if (target_) target_->point(0);
}

QImage VideoPicture::frame() const { return target_ ? target_->lastFrame() : frame_; }

QPaintEngine* VideoPicture::paintEngine() const {
    return target_ ? nullptr : QWidget::paintEngine();
}

bool VideoPicture::event(QEvent* event) {
    if (target_ && event->type() == QEvent::WinIdChange) target_->point(internalWinId());
    return QWidget::event(event);
}

void VideoPicture::setFrame(QImage frame, double aspect) {
    frame_ = std::move(frame);
    aspect_ = aspect;
    update();
    frameReady(this);
}

void VideoPicture::paintEvent(QPaintEvent*) {
    if (target_) {
        target_->expose();  // the sink draws the latest frame and the black bars
        return;
    }
    QPainter painter(this);
    if (frame_.isNull() || aspect_ <= 0.0 || width() <= 0 || height() <= 0) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Letterbox: the largest rectangle of the picture's shape that fits, centred.
    const QSizeF fitted = fitAspect(QSizeF(size()), aspect_);
    const QRectF target(
        QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
    painter.setClipRegion(QRegion(rect()) - target.toAlignedRect());
    painter.fillRect(rect(), Qt::black);
    painter.setClipping(false);
    // GStreamer scales to the place in device pixels, and such a frame is copied as it is; one
    // of another size (until a new place has reached the pipeline) is scaled here meanwhile.
    const qreal ratio = devicePixelRatioF();
    const QSizeF pixels = target.size() * ratio;
    if (std::abs(frame_.width() - pixels.width()) <= 1 &&
        std::abs(frame_.height() - pixels.height()) <= 1) {
        // Into a rectangle of the frame's own device size: setting the frame's ratio instead
        // would copy it, as it wraps the decoder's read-only buffer.
        painter.drawImage(QRectF(target.topLeft(), QSizeF(frame_.size()) / ratio), frame_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
}

VideoOutput::VideoOutput() : relay_(std::make_unique<QObject>()) {
    // Scaled to what is shown while still in the decoder's format (a 4:2:0 picture has half the
    // bytes), then converted at that size; the size is set once the picture has its place.
    // The scaler is our own, the picture videoscale made in less time (gst_picture_scaler.h).
    // The size changes from the user-interface thread while frames flow: until the new one is
    // negotiated, the filter still lets the old one pass.
    const bool inWindow = windowSinkUsable();
    const std::string description =
        std::string(kPictureScalerName) +
        " name=scale ! capsfilter name=size caps-change-mode=delayed ! "
        "videoconvert name=convert ! " +
        // The widget asks for each exposure; the sink's own event thread would only wake to poll.
        (inWindow ? "ximagesink name=frames handle-events=false handle-expose=false"
                  : "appsink name=frames");
    sink_ = binFromDescription(description.c_str(), "video-output");
    if (!sink_) g_error("cannot build the video output");
    size_ = gst_bin_get_by_name(GST_BIN(sink_), "size");
    scale_ = gst_bin_get_by_name(GST_BIN(sink_), "scale");
    // A new picture shape (a new stream) gets its size before it reaches the scaler.
    GstPad* scaleIn = gst_element_get_static_pad(scale_, "sink");
    gst_pad_add_probe(
        scaleIn, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad*, GstPadProbeInfo* info, gpointer self) {
            if (GstCaps* caps = newCaps(info)) static_cast<VideoOutput*>(self)->fitFrameSize(caps);
            return GST_PAD_PROBE_OK;
        },
        this, nullptr);
    gst_object_unref(scaleIn);
    GstElement* frames = gst_bin_get_by_name(GST_BIN(sink_), "frames");
    if (inWindow) {
        target_ = std::make_shared<WindowTarget>(frames);
        // The sink gets its window before it would open one of its own for a format.
        GstPad* framesIn = gst_element_get_static_pad(frames, "sink");
        gst_pad_add_probe(
            framesIn, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
            [](GstPad*, GstPadProbeInfo* info, gpointer target) {
                if (newCaps(info)) static_cast<WindowTarget*>(target)->keepPointed();
                return GST_PAD_PROBE_OK;
            },
            target_.get(), nullptr);
        gst_object_unref(framesIn);
        gst_object_unref(frames);
        return;
    }
    GstElement* appsink = frames;
    GstCaps* caps =
        gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, kRgb32Format, nullptr);
    g_object_set(appsink, "caps", caps, "sync", TRUE, "max-buffers", 2, "qos", TRUE,
                 "enable-last-sample", FALSE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = onPreroll;
    callbacks.new_sample = onSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, this, nullptr);
    gst_object_unref(appsink);
}

VideoOutput::~VideoOutput() {
    if (size_) gst_object_unref(size_);
    if (scale_) gst_object_unref(scale_);
    if (sink_) gst_object_unref(sink_);  // never given to a pipeline
    relay_.reset();                      // drops a delivery still queued
    if (picture_) {
        if (picture_->thread() == QThread::currentThread()) {
            delete picture_.data();
        } else {
            picture_->deleteLater();
        }
    }
}

GstElement* VideoOutput::takeSink() {
    GstElement* sink = sink_;
    sink_ = nullptr;
    return sink;
}

void VideoOutput::post(QImage frame, double aspect) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(frame);
        pendingAspect_ = aspect;
    }
    // One queued delivery at a time; it always takes the newest frame.
    if (!posted_.exchange(true)) {
        QMetaObject::invokeMethod(
            relay_.get(), [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void VideoOutput::deliver() {
    QImage frame;
    double aspect = 0.0;
    {
        std::lock_guard lock(mutex_);
        frame = std::move(pending_);
        pending_ = QImage();
        aspect = pendingAspect_;
        posted_ = false;
    }
    if (picture_ && !frame.isNull()) picture_->setFrame(std::move(frame), aspect);
}

void VideoOutput::setOwner(QWidget* owner) {
    owner_ = owner;
    if (!owner) {
        delete picture_.data();
        return;
    }
    if (!picture_) {
        picture_ = new VideoPicture(owner, target_);
    } else if (picture_->parentWidget() != owner) {
        picture_->setParent(owner);
    }
    place();
    setHideCursor(hideCursor_);
    picture_->show();
}

void VideoOutput::setLeft(int x) {
    rect_.moveLeft(x);
    place();
}

void VideoOutput::setTop(int y) {
    rect_.moveTop(y);
    place();
}

void VideoOutput::setWidth(int w) {
    rect_.setWidth(w);
    place();
}

void VideoOutput::setHeight(int h) {
    rect_.setHeight(h);
    place();
}

void VideoOutput::place() {
    if (!picture_) return;
    picture_->setGeometry(rect_);
    picture_->raise();
    askFrameSize();
}

void VideoOutput::askFrameSize() {
    const QSize pixels = (QSizeF(rect_.size()) * picture_->devicePixelRatioF()).toSize();
    {
        std::lock_guard lock(placeMutex_);
        if (pixels == placePixels_ || pixels.isEmpty()) return;
        placePixels_ = pixels;
    }
    if (!scale_) return;
    GstPad* in = gst_element_get_static_pad(scale_, "sink");
    if (GstCaps* caps = gst_pad_get_current_caps(in)) {
        fitFrameSize(caps);
        gst_caps_unref(caps);
    }
    gst_object_unref(in);
    // Once the whole new place is set (a width and a height come one after the other), and
    // unless a seek has come meanwhile.
    if (!target_ || !refresh_) return;
    stale_ = true;
    if (refreshPosted_) return;
    refreshPosted_ = true;
    QMetaObject::invokeMethod(
        relay_.get(),
        [this] {
            refreshPosted_ = false;
            if (stale_) refresh_();
            stale_ = false;
        },
        Qt::QueuedConnection);
}

// The picture's shape fitted into the place: that size, square pixels. Black bars are the
// widget's, which knows black in any colour range.
void VideoOutput::fitFrameSize(GstCaps* input) {
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, input) || info.width <= 0 || info.height <= 0) return;
    QSize place;
    {
        std::lock_guard lock(placeMutex_);
        place = placePixels_;
    }
    if (place.isEmpty()) return;
    double aspect = static_cast<double>(info.width) / info.height;
    if (info.par_n > 0 && info.par_d > 0) aspect = aspect * info.par_n / info.par_d;
    const QSizeF fitted = fitAspect(QSizeF(place), aspect);
    GstCaps* caps =
        gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT,
                            std::max(1, static_cast<int>(std::lround(fitted.width()))), "height",
                            G_TYPE_INT, std::max(1, static_cast<int>(std::lround(fitted.height()))),
                            "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    g_object_set(size_, "caps", caps, nullptr);  // the pipeline renegotiates
    gst_caps_unref(caps);
}

void VideoOutput::setHideCursor(bool hide) {
    hideCursor_ = hide;
    if (!picture_) return;
    if (hide) {
        picture_->setCursor(Qt::BlankCursor);
    } else {
        picture_->unsetCursor();
    }
}

}  // namespace tarvina
