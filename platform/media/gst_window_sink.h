#pragma once
// On X11 the picture's frames go from the streaming thread straight into a native window of the
// picture, through GStreamer's X image sink, as a standalone player shows them: nothing is
// copied into the window's backing store and the user-interface thread paints nothing for them.
// Elsewhere (Wayland, offscreen) the frames are painted by the widget.

#include <QImage>
#include <QWidget>
#include <mutex>

typedef struct _GstElement GstElement;

namespace tarvina {

// The X sink can be used: Qt runs on X11 and the sink is installed, and
// TARVINA_VIDEO_OUTPUT=painted does not ask for the painted picture. User-interface thread.
bool windowSinkUsable();

// Which window the X sink puts its frames into. Until the picture has a window of its own it is
// an unmapped one of ours, so that the sink never opens a window of its own.
class WindowTarget {
  public:
    explicit WindowTarget(GstElement* sink);  // takes a reference; user-interface thread
    ~WindowTarget();
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    // User-interface thread: into this window from now on (0: back to ours). Returns once no
    // frame is being put into the previous one any more.
    void point(WId window);
    // Streaming thread, before a format reaches the sink: one that has lost its window (it was
    // down) gets it back.
    void keepPointed();
    // The latest frame drawn again, at the window's present size.
    void expose();
    // A copy of the latest frame, as 32-bit RGB; null before the first.
    QImage lastFrame() const;

  private:
    GstElement* sink_;
    std::mutex mutex_;
    WId window_;
};

}  // namespace tarvina
