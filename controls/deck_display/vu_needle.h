#pragma once
// The needle of the level meter, a widget laid over the dial face printed on the deck. It repaints
// only when the needle has moved far enough to show, and only its own small face: with the deck's
// picture as its backdrop it paints that part of it itself, so nothing beneath is painted again.

#include <QWidget>

#include "platform/picture.h"

namespace tarvina {

class VuNeedle : public QWidget {
    Q_OBJECT
  public:
    explicit VuNeedle(QWidget* parent = nullptr);

    // The needle's swing (see vu_scale.h); starts at rest. True when the needle moved visibly.
    bool setSwing(double swing);
    double swing() const { return swing_; }
    // The face's top left corner in this widget's coordinates (the widget may be smaller than
    // the face, e.g. to leave a frame around it uncovered).
    void setFaceOrigin(QPointF origin);
    // The picture under the needle, and where this widget's top left corner lies on it.
    void setBackdrop(Picture picture, QPointF at);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double swing_;
    double shownAngle_;
    double turn_;  // the smallest turn that shows
    QPointF face_;
    Picture backdrop_;
    QPointF backdropAt_;
};

}  // namespace tarvina
