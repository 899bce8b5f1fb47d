#include "controls/deck_display/vu_needle.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtMath>
#include <cmath>

#include "controls/deck_display/vu_scale.h"

namespace tarvina {

namespace {
// A turn of the needle smaller than this moves its tip by less than a quarter of a device pixel.
double visibleTurn(double devicePixelRatio) {
    return qRadiansToDegrees(0.25 / (vu::kNeedleLength * std::max(1.0, devicePixelRatio)));
}
}  // namespace

VuNeedle::VuNeedle(QWidget* parent)
    : QWidget(parent),
      swing_(vu::restSwing()),
      shownAngle_(vu::angleForSwing(vu::restSwing())),
      turn_(visibleTurn(1.0)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void VuNeedle::setBackdrop(Picture picture, QPointF at) {
    backdrop_ = std::move(picture);
    backdropAt_ = at;
    setAttribute(Qt::WA_OpaquePaintEvent, backdrop_ != nullptr);
    update();
}

void VuNeedle::setFaceOrigin(QPointF origin) {
    face_ = origin;
    update();
}

bool VuNeedle::setSwing(double swing) {
    swing_ = swing;
    const double turn = turn_;
    double angle = vu::angleForSwing(swing);
    // Near its stop the needle lies exactly on it: the faintest hiss looks like silence.
    const double rest = vu::angleForSwing(vu::restSwing());
    if (std::abs(angle - rest) < turn) angle = rest;
    if (std::abs(angle - shownAngle_) < turn && angle != rest) return false;
    if (angle == shownAngle_) return false;
    shownAngle_ = angle;
    update();
    return true;
}

void VuNeedle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The pixels painted into are those the next move is measured in (asking the widget for its
    // ratio at every move would cost a look at its screen).
    turn_ = visibleTurn(p.paintEngine()->paintDevice()->devicePixelRatioF());
    if (backdrop_) {
        const double r = backdrop_->devicePixelRatio();
        p.drawImage(QRectF(rect()), *backdrop_, QRectF(backdropAt_ * r, QSizeF(size()) * r));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(face_);
    const QPointF pivot(vu::kPivotX, vu::kPivotY);
    const double a = qDegreesToRadians(shownAngle_);
    const QPointF tip = pivot + QPointF(std::cos(a), -std::sin(a)) * vu::kNeedleLength;
    // Its shadow on the scale, then the needle, black with a red tip.
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(pivot + QPointF(1.5, 0), tip + QPointF(1.5, 1));
    p.setPen(QPen(QColor(20, 20, 20), 0.9, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(pivot, tip);
    const QPointF bend = pivot + (tip - pivot) * 0.86;
    p.setPen(QPen(QColor(190, 24, 18), 0.9, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(bend, tip);
}

}  // namespace tarvina
