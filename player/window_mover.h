#pragma once
// Moving the title-less window with the mouse: the desktop's own window move where it offers one
// (X11 window managers, Wayland); where it refuses, the window follows the mouse until release.

#include <QObject>
#include <QPoint>

class QWidget;
class QWindow;

namespace tarvina {

class WindowMover : public QObject {
    Q_OBJECT
  public:
    explicit WindowMover(QWidget* window);
    // Takes the press made with the pointer at `pressedAt` (global); the move itself begins as
    // the pointer moves with the button held. True when the press was taken.
    bool begin(QPoint pressedAt);
    // The press is taken, and the window follows it (or will at the first motion).
    bool following() const { return armed_ || following_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void releaseButtons(QWindow* handle);
    void startMoving(Qt::MouseButtons held);
    void stopFollowing();
    QWidget* window_;
    bool armed_ = false;      // pressed, not yet moved
    bool following_ = false;  // the window follows the pointer itself
    QPoint grabOffset_;
};

}  // namespace tarvina
