#pragma once
// The picture of the engine: an appsink at the end of the video branch hands each frame to the
// user-interface thread, where our own widget paints it on the owner widget. This works with
// any Qt platform (X11, Wayland, Xvfb, offscreen), unlike the overlay video sinks.

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <atomic>
#include <memory>
#include <mutex>

typedef struct _GstElement GstElement;
typedef struct _GstCaps GstCaps;

namespace tarvina {

// The largest size of this shape (width / height) that fits the place.
QSizeF fitAspect(QSizeF place, double aspect);

// The widget: the latest frame, aspect preserved and centred on black in its rectangle.
class VideoPicture : public QWidget {
  public:
    explicit VideoPicture(QWidget* owner);
    void setFrame(QImage frame, double aspect);
    const QImage& frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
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

    // Streaming thread: a new frame is ready.
    void post(QImage frame, double aspect);

  private:
    void deliver();
    void place();
    void askFrameSize();
    void fitFrameSize(GstCaps* input);  // any thread

    GstElement* sink_ = nullptr;
    GstElement* scale_ = nullptr;
    GstElement* size_ = nullptr;  // capsfilter after the scaler: the frame size in device pixels
    std::mutex placeMutex_;
    QSize placePixels_;  // the place in device pixels; empty until it has one
    QRect rect_;
    bool hideCursor_ = false;
    QPointer<QWidget> owner_;
    QPointer<VideoPicture> picture_;
    std::unique_ptr<QObject> relay_;  // lives on the UI thread; queued calls go through it

    std::mutex mutex_;
    QImage pending_;
    double pendingAspect_ = 0.0;
    std::atomic<bool> posted_{false};
};

}  // namespace tarvina
