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
    // Starts a move with the pointer where it is now; true when a move began.
    bool begin();
    bool following() const { return following_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void releaseButtons(QWindow* handle);
    void stopFollowing();
    QWidget* window_;
    bool following_ = false;
    QPoint grabOffset_;
};

}  // namespace tarvina
