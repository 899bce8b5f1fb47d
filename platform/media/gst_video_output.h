#pragma once
// The picture of the engine, a widget on the owner widget. On X11 GStreamer's X sink puts the
// frames into the widget's own native window (gst_window_sink.h). Elsewhere an appsink at the
// end of the video branch hands each frame to the user-interface thread, where the widget paints
// it; that works with any Qt platform (Wayland, offscreen).

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

typedef struct _GstElement GstElement;
typedef struct _GstCaps GstCaps;
typedef struct _GstSample GstSample;
typedef struct _GstVideoInfo GstVideoInfo;

namespace tarvina {

// The largest size of this shape (width / height) that fits the place.
QSizeF fitAspect(QSizeF place, double aspect);

// GStreamer's name for 32-bit RGB as QImage::Format_RGB32 holds it in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
inline constexpr const char* kRgb32Format = "BGRx";
#else
inline constexpr const char* kRgb32Format = "xRGB";
#endif

// A sample in that format as an image, without a copy: the image holds the buffer mapped until
// its last copy goes. Null when it cannot be mapped; info describes the frame.
QImage wrapRgb32(GstSample* sample, GstVideoInfo* info);

class WindowTarget;

// The widget: the latest frame, aspect preserved and centred on black in its rectangle. Given the
// X sink's target, it is a native window that the sink draws into; else it paints the frames.
class VideoPicture : public QWidget {
  public:
    explicit VideoPicture(QWidget* owner, std::shared_ptr<WindowTarget> target = {});
    ~VideoPicture() override;
    void setFrame(QImage frame, double aspect);
    // The latest frame as shown (a copy when the X sink has it).
    QImage frame() const;
    QPaintEngine* paintEngine() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::shared_ptr<WindowTarget> target_;
    QImage frame_;
    double aspect_ = 0.0;  // display width / height; 0 before the first frame
};

class VideoOutput {
  public:
    VideoOutput();
    // Only once the pipeline is in NULL: no frame can arrive after that.
    ~VideoOutput();
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;

    GstElement* takeSink();  // floating bin for playbin's video-sink, once

    void setOwner(QWidget* owner);
    void setLeft(int x);
    void setTop(int y);
    void setWidth(int w);
    void setHeight(int h);
    void setHideCursor(bool hide);
    VideoPicture* picture() const { return picture_.data(); }
    // Called soon after the place changes when the X sink shows the frames: while paused it
    // holds a frame of the old size, which it does not scale, until a new one comes.
    void onStaleFrame(std::function<void()> refresh) { refresh_ = std::move(refresh); }
    // A seek has been made: the frame it prerolls has the place's size.
    void seeking() { stale_ = false; }

    // Streaming thread: a new frame is ready.
    void post(QImage frame, double aspect);

  private:
    void deliver();
    void place();
    void askFrameSize();
    void fitFrameSize(GstCaps* input);  // any thread

    GstElement* sink_ = nullptr;
    std::shared_ptr<WindowTarget> target_;  // set when the X sink shows the frames
    GstElement* scale_ = nullptr;
    GstElement* size_ = nullptr;  // capsfilter after the scaler: the frame size in device pixels
    std::mutex placeMutex_;
    QSize placePixels_;  // the place in device pixels; empty until it has one
    QRect rect_;
    bool hideCursor_ = false;
    QPointer<QWidget> owner_;
    QPointer<VideoPicture> picture_;
    std::unique_ptr<QObject> relay_;  // lives on the UI thread; queued calls go through it
    std::function<void()> refresh_;
    bool stale_ = false;
    bool refreshPosted_ = false;

    std::mutex mutex_;
    QImage pending_;
    double pendingAspect_ = 0.0;
    std::atomic<bool> posted_{false};
};

}  // namespace tarvina
