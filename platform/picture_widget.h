#pragma once
// The base of the controls drawn from pictures: it shows a picture, or what the control paints in
// its place, and hands the mouse to the control through one hook, so that a control says only what
// a press, a move, a release and a double-click do to it.

#include <QColor>
#include <QWidget>

#include "platform/picture.h"

class QMouseEvent;
class QPainter;

namespace tarvina {

class PictureWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PictureWidget(QWidget* parent = nullptr);

    // The picture shown from the top-left corner; only a different one repaints.
    void setPicture(Picture picture);
    const Picture& picture() const { return picture_; }

  protected:
    enum class Pointer { Press, Move, Release, DoubleClick };
    // Mouse input, in the widget's own coordinates. By default it goes on to the parent, as it
    // does from a widget that takes no mouse.
    virtual void pointer(Pointer kind, QMouseEvent* event);
    // Paints what shows in `area`, the part to repaint: by default the picture on the ground.
    virtual void paint(QPainter& painter, const QRect& area);
    // Told of a different picture, before it is painted.
    virtual void pictureChanged() {}
    // The colour filled under the picture; an invalid colour fills nothing.
    void setGround(const QColor& colour) { ground_ = colour; }

  private:
    void paintEvent(QPaintEvent* event) final;
    void mousePressEvent(QMouseEvent* event) final;
    void mouseMoveEvent(QMouseEvent* event) final;
    void mouseReleaseEvent(QMouseEvent* event) final;
    void mouseDoubleClickEvent(QMouseEvent* event) final;

    Picture picture_;
    QColor ground_;
};

}  // namespace tarvina
