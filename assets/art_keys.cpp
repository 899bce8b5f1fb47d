// Piano keys of the transport row (aluminium) and the record key (red), seen from the front. A key
// held down sits lower in its slot, shows less of its top and catches less light.

#include "art.h"
#include "art_paint.h"

namespace tarvina::art {
namespace {

struct KeyLook {
    QColor faceTop, faceBottom, topSurface, edge;
};

// w, h: picture size; the key body leaves a black margin all round so a mask can cut it.
void pianoKey(QPainter& p, double w, double h, const KeyLook& look, bool down, bool lit,
              uint64_t seed) {
    p.fillRect(QRectF(0, 0, w, h), Qt::black);
    const double drop = down ? 3.0 : 0.0;
    const double topBand = down ? 3.5 : 8.0;  // how much of the key's top surface is seen
    const QRectF body(2, 1 + drop, w - 4, h - 5 - drop);
    const QRectF top(body.left(), body.top(), body.width(), topBand);
    const QRectF face(body.left(), body.top() + topBand, body.width(), body.height() - topBand);

    // Top surface: lit from above, a bit foreshortened.
    QPainterPath topPath;
    topPath.addRoundedRect(top.adjusted(0, 0, 0, 2), 1.5, 1.5);
    QLinearGradient tg(top.topLeft(), top.bottomLeft());
    QColor tc = look.topSurface;
    tg.setColorAt(0, tc.lighter(down ? 100 : 112));
    tg.setColorAt(1, tc.darker(down ? 130 : 112));
    p.fillPath(topPath, tg);

    // Front face, rounded at the bottom like a real key cap.
    QPainterPath facePath;
    facePath.moveTo(face.topLeft());
    facePath.lineTo(face.topRight());
    facePath.lineTo(face.right(), face.bottom() - 4);
    facePath.quadTo(face.right(), face.bottom(), face.right() - 4, face.bottom());
    facePath.lineTo(face.left() + 4, face.bottom());
    facePath.quadTo(face.left(), face.bottom(), face.left(), face.bottom() - 4);
    facePath.closeSubpath();
    QLinearGradient fg(face.topLeft(), face.bottomLeft());
    QColor c0 = look.faceTop, c1 = look.faceBottom;
    if (down) {
        c0 = c0.darker(128);
        c1 = c1.darker(135);
    }
    fg.setColorAt(0, c0);
    fg.setColorAt(0.55, c1);
    fg.setColorAt(1, c1.darker(118));
    p.fillPath(facePath, fg);
    p.save();
    p.setClipPath(facePath);
    // Brushing across the face and a cylindrical sheen from left to right.
    Rng rng(seed);
    const double px = devicePixel(p);
    for (double y = face.top(); y < face.bottom(); y += px) {
        const bool light = rng.uniform() < 0.5;
        p.setPen(QPen(light ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16), px));
        p.drawLine(QPointF(face.left(), y), QPointF(face.right(), y));
    }
    QLinearGradient sheen(face.topLeft(), face.topRight());
    sheen.setColorAt(0.0, QColor(0, 0, 0, 50));
    sheen.setColorAt(0.25, QColor(255, 255, 255, down ? 20 : 60));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 60));
    p.fillRect(face, sheen);
    if (lit) {
        QRadialGradient glow(QPointF(face.center().x(), face.top() + 10), face.width() * 0.9);
        glow.setColorAt(0, QColor(255, 255, 240, 80));
        glow.setColorAt(1, QColor(255, 255, 240, 0));
        p.fillRect(face, glow);
        p.fillRect(top, QColor(255, 255, 240, 50));
    }
    p.restore();
    // Edges: the crease between top and face, a light left edge, a dark right edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, down ? 90 : 200), 0.8));
    p.drawLine(QPointF(face.left() + 0.5, face.top() + 0.6),
               QPointF(face.right() - 0.5, face.top() + 0.6));
    p.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
    p.drawLine(QPointF(face.left(), face.top() - 0.2), QPointF(face.right(), face.top() - 0.2));
    p.setPen(QPen(look.edge, 0.8));
    p.drawPath(facePath);
    // A shadow under the key on the slot's floor, shorter when the key is down.
    const double sh = down ? 1.0 : 3.0;
    QLinearGradient sg(QPointF(0, face.bottom()), QPointF(0, face.bottom() + sh));
    sg.setColorAt(0, QColor(10, 10, 11));
    sg.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(QRectF(face.left() + 2, face.bottom() + 0.5, face.width() - 4, sh), sg);
}

}  // namespace

void paintPianoKey(QPainter& p, bool down, bool lit) {
    const KeyLook alu{QColor(236, 237, 240), QColor(176, 178, 184), QColor(214, 216, 220),
                      QColor(60, 60, 64)};
    pianoKey(p, 47, 67, alu, down, lit, 47);
}

void paintRecordKey(QPainter& p, bool down, bool lit) {
    const KeyLook red{QColor(236, 70, 58), QColor(168, 22, 18), QColor(222, 86, 74),
                      QColor(70, 8, 6)};
    pianoKey(p, 42, 65, red, down, lit, 42);
}

}  // namespace tarvina::art
