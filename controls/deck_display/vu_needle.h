#pragma once
// The needle of the level meter, a transparent widget laid over the dial face printed on the deck.
// It repaints only when the needle has moved far enough to show, and only its own small face.

#include <QWidget>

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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double swing_;
    double shownAngle_;
    QPointF face_;
};

}  // namespace tarvina
