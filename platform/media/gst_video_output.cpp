#include "platform/media/gst_video_output.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QPainter>
#include <QThread>

#include "platform/media/gst_support.h"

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

#if G_BYTE_ORDER == G_LITTLE_ENDIAN
constexpr const char* kFormat = "BGRx";  // QImage::Format_RGB32 in memory order
#else
constexpr const char* kFormat = "xRGB";
#endif

GstFlowReturn takeSample(GstSample* sample, gpointer user) {
    if (!sample) return GST_FLOW_OK;
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstCaps* caps = gst_sample_get_caps(sample);
    auto* mapped = new MappedFrame{};
    const bool ok = buffer && caps && gst_video_info_from_caps(&info, caps) &&
                    gst_video_frame_map(&mapped->frame, &info, buffer, GST_MAP_READ);
    gst_sample_unref(sample);
    if (!ok) {
        delete mapped;
        return GST_FLOW_OK;
    }
    const int w = GST_VIDEO_INFO_WIDTH(&info);
    const int h = GST_VIDEO_INFO_HEIGHT(&info);
    QImage image(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped->frame, 0)), w, h,
                 GST_VIDEO_FRAME_PLANE_STRIDE(&mapped->frame, 0), QImage::Format_RGB32,
                 releaseFrame, mapped);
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

VideoPicture::VideoPicture(QWidget* owner) : QWidget(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void VideoPicture::setFrame(QImage frame, double aspect) {
    frame_ = std::move(frame);
    aspect_ = aspect;
    update();
}

void VideoPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull() || aspect_ <= 0.0 || width() <= 0 || height() <= 0) return;
    // Letterbox: the largest rectangle of the picture's shape that fits, centred.
    double w = width();
    double h = w / aspect_;
    if (h > height()) {
        h = height();
        w = h * aspect_;
    }
    const QRectF target((width() - w) / 2.0, (height() - h) / 2.0, w, h);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
}

VideoOutput::VideoOutput() : relay_(std::make_unique<QObject>()) {
    sink_ = binFromDescription("videoconvert name=convert ! appsink name=frames", "video-output");
    if (!sink_) g_error("cannot build the video output");
    GstElement* appsink = gst_bin_get_by_name(GST_BIN(sink_), "frames");
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, kFormat, nullptr);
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
        picture_ = new VideoPicture(owner);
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
