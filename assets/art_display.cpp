// The deck's display parts: the level meter's dial with its true VU scale, the mains lamp dark
// and lit, the tape counter's window and its drum strip. The moving parts (needle, drums, the
// lamp's light, the label's writing) are the window's own widgets laid over these.

#include <QtMath>
#include <cmath>

#include "art.h"
#include "art_paint.h"
#include "controls/deck_display/counter_drums.h"
#include "controls/deck_display/vu_scale.h"

namespace tarvina::art {

namespace {

const QColor kEngraving(60, 60, 66);
const QColor kPrint(40, 30, 20);
const QColor kRed(200, 20, 16);

QPointF onDial(QPointF pivot, double swing, double radius) {
    const double a = qDegreesToRadians(vu::angleForSwing(swing));
    return pivot + QPointF(std::cos(a), -std::sin(a)) * radius;
}

// The mains lamp: a red glass in a black bezel, glowing when lit.
void lamp(QPainter& p, QPointF c, bool lit) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 32));
    p.drawEllipse(c, 4.2, 4.2);
    QRadialGradient glass(c - QPointF(0.8, 0.9), 3.6);
    glass.setColorAt(0, lit ? QColor(255, 200, 170) : QColor(170, 110, 100));
    glass.setColorAt(lit ? 0.4 : 0.5, lit ? QColor(255, 50, 30) : QColor(90, 20, 16));
    glass.setColorAt(1, lit ? QColor(140, 0, 0) : QColor(50, 6, 4));
    p.setBrush(glass);
    p.drawEllipse(c, 3, 3);
}

}  // namespace

void paintLevelMeter(QPainter& p) {
    const QRectF face = kMeterFaceRect;
    const QRectF bezel = face.adjusted(-3, -3, 3, 3);
    QPainterPath bz;
    bz.addRoundedRect(bezel, 2, 2);
    p.fillPath(bz, QColor(24, 24, 26));
    bevel(p, bezel, 1.2, false, 2, 200, 120);
    // Backlit scale: warm amber light, brighter in the middle.
    QRadialGradient light(face.center() + QPointF(0, 8), 40);
    light.setColorAt(0, QColor(255, 236, 170));
    light.setColorAt(1, QColor(214, 170, 88));
    p.fillRect(face, light);
    p.save();
    p.setClipRect(face);
    const QPointF pivot = face.topLeft() + QPointF(vu::kPivotX, vu::kPivotY);
    const double r = vu::kScaleRadius;
    // The arc, black up to 0 dB and a red band above it.
    const QRectF arc(pivot.x() - r, pivot.y() - r, 2 * r, 2 * r);
    const double aZero = vu::angleForSwing(vu::swingForDb(0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPrint, 0.8));
    p.drawArc(arc, static_cast<int>(aZero * 16), static_cast<int>((vu::kAngleLow - aZero) * 16));
    p.setPen(QPen(kRed, 1.8));
    p.drawArc(arc.adjusted(1, 1, -1, -1), static_cast<int>(vu::kAngleHigh * 16),
              static_cast<int>((aZero - vu::kAngleHigh) * 16));
    // The marks of a VU scale; long ones at -20, -10, -5, 0 and +3.
    for (int db : {-20, -10, -7, -5, -3, -2, -1, 0, 1, 2, 3}) {
        const bool major = db == -20 || db == -10 || db == -5 || db == 0 || db == 3;
        const double s = vu::swingForDb(db);
        p.setPen(QPen(db > 0 ? kRed : kPrint, 0.8));
        p.drawLine(onDial(pivot, s, r), onDial(pivot, s, r + (major ? 4.5 : 2.8)));
    }
    p.setPen(Qt::NoPen);
    p.fillPath(textPath(dejaVu(5.5, true), QStringLiteral("дБ"), {face.center().x(), 309}),
               QColor(60, 40, 20));
    p.fillPath(textPath(dejaVu(4.8), QStringLiteral("−20"), {92.5, 300}), QColor(60, 40, 20));
    p.fillPath(textPath(dejaVu(4.8), QStringLiteral("0"),
                        onDial(pivot, vu::swingForDb(0), r + 2) + QPointF(0, 9.5)),
               QColor(60, 40, 20));
    p.fillPath(textPath(dejaVu(4.8), QStringLiteral("+3"), {136, 300}), QColor(170, 20, 16));
    // Glass: a faint reflection band. The needle is the window's, laid over the face.
    QLinearGradient glass(face.topLeft(), face.bottomLeft());
    glass.setColorAt(0, QColor(255, 255, 255, 90));
    glass.setColorAt(0.35, QColor(255, 255, 255, 10));
    glass.setColorAt(1, QColor(0, 0, 0, 30));
    p.fillRect(face, glass);
    p.restore();
    // Caption above, and the mains lamp at the left, dark: it is lit while the deck is on.
    p.fillPath(textPath(dejaVu(6.5, true), QStringLiteral("УРОВЕНЬ"), {113.5, 282}, 1.0),
               kEngraving);
    p.fillPath(textPath(dejaVu(6.5, true), QStringLiteral("СЕТЬ"), {46, 293}, 1.0), kEngraving);
    lamp(p, kLampRect.center(), false);
}

void paintLampLit(QPainter& p) { lamp(p, kLampRect.center() - kLampRect.topLeft(), true); }

void paintCounterWindow(QPainter& p) {
    const QRectF inside = kCounterRect;
    const QRectF frame = inside.adjusted(-2.5, -2.5, 2.5, 2.5);
    QPainterPath fp;
    fp.addRoundedRect(frame, 1.5, 1.5);
    chromeFill(p, fp, frame);
    p.fillRect(inside.adjusted(-0.8, -0.8, 0.8, 0.8), QColor(6, 6, 7));
    p.fillRect(inside, QColor(12, 12, 13));
    p.fillPath(textPath(dejaVu(6.5, true), QStringLiteral("СЧЁТЧИК"),
                        {inside.left() - 26, inside.center().y() + 2.3}, 1.0),
               QColor(176, 176, 182));
}

void paintCounterDrums(QPainter& p) {
    const double w = drums::kCellWidth, h = drums::kCellHeight;
    p.fillRect(QRectF(0, 0, w, h * drums::kFaceCount), QColor(18, 18, 19));
    const QRawFont digits = dejaVu(10, true);
    for (int i = 0; i < drums::kFaceCount; ++i) {
        const QChar face(drums::kFaces[i]);
        if (face == u' ') continue;
        p.fillPath(textPath(digits, QString(face), {w / 2, h * i + h / 2 + 3.7}, 0, 0, 0.78),
                   QColor(236, 234, 226));
    }
}

}  // namespace tarvina::art
