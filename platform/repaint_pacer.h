#pragma once
// Paces a window's repaints to the frames of what moves on it. While pacing, a repaint that Qt
// asks for waits for the next frame, so that all that changed meanwhile (a reel's step, a bar, a
// counter's drum) reaches the screen together with the frame: one flush instead of several, each
// of which costs the X server a round trip. Input is never kept waiting: after a press, a key or a
// turn of the wheel, repaints go through at once for a moment.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tarvina {

class RepaintPacer : public QObject {
    Q_OBJECT
  public:
    explicit RepaintPacer(QWidget* window);

    void setPacing(bool on);
    // Whatever waits is painted now.
    void frame();
    bool holding() const { return held_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void release();
    void watchInput();

    QPointer<QWidget> window_;
    QPointer<QWindow> native_;
    bool pacing_ = false;
    bool held_ = false;
    bool releasing_ = false;
    QElapsedTimer sinceInput_;
    QElapsedTimer sinceReadyFrame_;
    QTimer longestWait_;  // should the frames stop coming
};

// A frame of a picture that moves on its own clock (a video) is ready on this widget: the pacer of
// its window, if any, paints what waits with it.
void frameReady(QWidget* widget);

}  // namespace tarvina
