// Small pictures: the two buttons on the grille, the full-screen bar's icons, the blue position
// bar and the pressing-hand cursor.

#include "art.h"
#include "art_paint.h"

namespace tarvina::art {
namespace {

// A small black plastic push button on the grille.
void buttonBase(QPainter& p, double w, double h) {
    // The half-unit inset leaves room for the outline: its 0.8 pen reaches 0.4 beyond this
    // rectangle, still inside the w by h picture.
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QPainterPath b;
    b.addRoundedRect(r, 3, 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(82, 82, 88));
    g.setColorAt(1, QColor(30, 30, 33));
    p.fillPath(b, g);
    bevel(p, r, 1.5, true, 3, 130, 200);
    // Without this, drawPath would fill the button with whatever brush the painter holds and cover
    // the gradient and bevel.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0), 0.8));
    p.drawPath(b);
}

}  // namespace

void paintExitButton(QPainter& p) {
    buttonBase(p, 29, 25);
    const QPointF c(14.5, 12.5);
    // The cross is drawn twice: first a wider translucent black one as its shadow, then the red
    // one on top.
    for (const QPen& pen : {QPen(QColor(0, 0, 0, 170), 3.6, Qt::SolidLine, Qt::RoundCap),
                            QPen(QColor(226, 40, 30), 2.6, Qt::SolidLine, Qt::RoundCap)}) {
        p.setPen(pen);
        // The pen's opacity tells the passes apart: the shadow has alpha 170 and is shifted, the
        // opaque red one stays centred.
        const QPointF o = pen.color().alpha() < 255 ? QPointF(0.5, 0.7) : QPointF();
        p.drawLine(c + o + QPointF(-5, -5), c + o + QPointF(5, 5));
        p.drawLine(c + o + QPointF(5, -5), c + o + QPointF(-5, 5));
    }
    p.setPen(QPen(QColor(255, 160, 150, 180), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-4.6, -5), c + QPointF(-1.5, -1.9));
}

void paintFullScreenButton(QPainter& p) {
    buttonBase(p, 29, 25);
    const QColor ink(220, 222, 228);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.2));
    p.drawRect(QRectF(6.5, 6.5, 16, 12));
    // A filled strip along the top edge turns the plain frame into a window with a title bar.
    p.fillRect(QRectF(6.5, 6.5, 16, 2.6), ink);
    // Arrow to the top right corner: "make it bigger".
    p.setPen(QPen(QColor(120, 200, 255), 1.4, Qt::SolidLine, Qt::RoundCap));
    // The shaft stops short of the arrow's tip at (20, 9.5), so its round end disappears under the
    // head painted afterwards.
    p.drawLine(QPointF(10, 16.5), QPointF(18.5, 10.5));
    QPainterPath head = polygonPath({{20, 9.5}, {14.5, 10.2}, {18.9, 14.3}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 200, 255));
    p.drawPath(head);
}

void paintBarIcon(QPainter& p, BarIcon icon) {
    // The normal-screen icon is 2 units wider than the others. The sizes that generate_art.cpp
    // passes for these icons have to agree with this choice.
    const double w = icon == BarIcon::NormalScreen ? 24 : 22;
    p.fillRect(QRectF(0, 0, w, 17), Qt::black);
    // Set before the switch because the play, pause and stop symbols paint with the current pen
    // and brush. At size 11 around y 8.5 they reach from 3 to 14.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 228, 232));
    const QPointF c(w / 2, 8.5);
    switch (icon) {
        case BarIcon::Play:
            symbolPlay(p, c, 11);
            break;
        case BarIcon::Pause:
            symbolPause(p, c, 11);
            break;
        case BarIcon::Stop:
            symbolStop(p, c, 11);
            break;
        case BarIcon::NormalScreen: {
            // A small window with an arrow pointing into it: back to the deck.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(226, 228, 232), 1.1));
            p.drawRect(QRectF(7.5, 2.5, 13, 10));
            p.fillRect(QRectF(7.5, 2.5, 13, 2.2), QColor(226, 228, 232));
            p.setPen(QPen(QColor(120, 200, 255), 1.3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(2.5, 15), QPointF(9.5, 9.5));
            QPainterPath head = polygonPath({{11.2, 8.2}, {6.6, 8.8}, {10.6, 12.6}});
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 200, 255));
            p.drawPath(head);
            break;
        }
    }
}

void paintSliderBar(QPainter& p) {
    const QRectF r(0, 0, 106, 10);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(150, 200, 255));
    g.setColorAt(0.35, QColor(40, 110, 230));
    g.setColorAt(0.7, QColor(14, 56, 170));
    g.setColorAt(1.0, QColor(40, 100, 210));
    p.fillRect(r, g);
    // A second, translucent gradient lies across the first, darkening the left end and lightening
    // the right while the vertical shading still shows through.
    QLinearGradient h(r.topLeft(), r.topRight());
    h.setColorAt(0, QColor(0, 0, 40, 70));
    h.setColorAt(1, QColor(255, 255, 255, 40));
    p.fillRect(r, h);
}

void paintKeyCursor(QPainter& p) {
    // A hand pressing with its index finger; the finger tip is the hot spot at (12, 1).
    QPainterPath hand;
    // The outline runs clockwise from the left side of the index finger, over the three folded
    // fingers, down to the wrist and back up round the thumb.
    hand.moveTo(10, 3);
    // The curve peaks halfway, at (12, 1.2), since (3 + 3 * 0.6 + 3 * 0.6 + 3) / 8 = 1.2. Moving
    // these points moves the tip away from the hot spot.
    hand.cubicTo(10, 0.6, 14, 0.6, 14, 3);
    hand.lineTo(14, 11.5);
    hand.cubicTo(14.2, 9.6, 17.8, 9.6, 18, 11.8);
    hand.cubicTo(18.3, 10.2, 21.7, 10.2, 22, 12.6);
    hand.cubicTo(22.4, 11.4, 25.8, 11.6, 26, 14);
    hand.lineTo(26, 21);
    hand.cubicTo(26, 25, 24, 27, 23, 29);
    hand.lineTo(12, 29);
    hand.cubicTo(10, 26, 7, 22, 4.2, 18.5);
    hand.cubicTo(2.8, 16.6, 5, 14.2, 7.2, 15.8);
    hand.lineTo(10, 18);
    hand.closeSubpath();
    // The shadow goes first, so the hand covers all of it but a thin rim at the lower right.
    p.fillPath(hand.translated(0.8, 0.9), QColor(0, 0, 0, 70));
    QLinearGradient g(QPointF(6, 2), QPointF(24, 29));
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(222, 222, 226));
    p.fillPath(hand, g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 0.8, Qt::SolidLine, Qt::RoundCap));
    // The creases start at the points where the finger curves join, at x 14, 18 and 22, and have
    // to move with them if the outline changes.
    p.drawLine(QPointF(14, 11.5), QPointF(14, 16));
    p.drawLine(QPointF(18, 11.8), QPointF(18, 16));
    p.drawLine(QPointF(22, 12.6), QPointF(22, 16.5));
    p.fillRect(QRectF(12.5, 28.4, 11, 1.6), Qt::black);
}

}  // namespace tarvina::art
