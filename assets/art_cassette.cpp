// The cassette compartment's three looks (closed cassette, lid half open, open holder) and the
// reel hubs. The reel pictures are cut from the closed cassette rendered with its hubs, so they
// match the picture behind them pixel for pixel.

#include <cmath>

#include "art.h"
#include "art_paint.h"

namespace tarvina::art {
namespace {

// Closed cassette, in its own picture's coordinates (308 x 150).
constexpr QRectF kBody{29, 4, 250, 142};
constexpr QPointF kHubs[2] = {{101.5, 66}, {206.5, 66}};
constexpr double kHoleRadius = 12.2;
constexpr QRectF kCutout{83, 50, 142, 32};
constexpr QRectF kTapeWindow{119, 56, 70, 20};

void hub(QPainter& p, QPointF c, double angle) {
    p.save();
    p.translate(c);
    p.setPen(Qt::NoPen);
    // White plastic flange, shaded from the top left.
    QRadialGradient g(QPointF(-3, -3.5), 14);
    g.setColorAt(0, QColor(255, 255, 252));
    g.setColorAt(1, QColor(196, 194, 188));
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 10.4, 10.4);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 6.6, 6.6);
    p.fillPath(ring.subtracted(hole), g);
    p.setBrush(QColor(8, 8, 9));
    p.drawEllipse(QPointF(0, 0), 6.6, 6.6);
    // Six teeth pointing inwards; they carry the turning.
    p.rotate(angle);
    for (int i = 0; i < 6; ++i) {
        QPainterPath t = polygonPath({{-1.3, -6.9}, {1.3, -6.9}, {0.9, -4.3}, {-0.9, -4.3}});
        p.fillPath(t, QColor(226, 224, 218));
        p.fillPath(t, QColor(0, 0, 0, 20 + 6 * ((i + 1) % 6)));
        p.rotate(60);
    }
    p.restore();
    // Rim shadow inside the hole of the shell.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1.2));
    p.drawEllipse(c, 10.6, 10.6);
    p.restore();
}

void tapePack(QPainter& p, QPointF c, double radius) {
    QRadialGradient g(c, radius);
    g.setColorAt(0, QColor(70, 44, 28));
    g.setColorAt(0.96, QColor(104, 66, 40));
    g.setColorAt(1, QColor(52, 32, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.setBrush(Qt::NoBrush);
    for (double r = radius - 4; r > 12; r -= 5.5) {
        p.setPen(QPen(QColor(0, 0, 0, 26), 0.7));
        p.drawEllipse(c, r, r);
    }
}

void cassetteShell(QPainter& p) {
    QPainterPath body;
    body.addRoundedRect(kBody, 6, 6);
    softShadow(p, body, QPointF(1.5, 2), 3, 170);
    QLinearGradient g(kBody.topLeft(), kBody.bottomLeft());
    g.setColorAt(0, QColor(74, 70, 66));
    g.setColorAt(1, QColor(42, 40, 38));
    p.fillPath(body, g);
    bevel(p, kBody, 1.6, true, 6, 90, 150);
    // Bottom ridge where the tape runs past the heads.
    QPainterPath ridge = polygonPath({{74, 146}, {84, 121}, {224, 121}, {234, 146}});
    QLinearGradient rg(QPointF(0, 121), QPointF(0, 146));
    rg.setColorAt(0, QColor(86, 82, 78));
    rg.setColorAt(1, QColor(50, 48, 46));
    p.fillPath(ridge, rg);
    p.save();
    p.setPen(QPen(QColor(255, 255, 255, 70), 0.8));
    p.drawLine(QPointF(84, 121.4), QPointF(224, 121.4));
    p.setPen(Qt::NoPen);
    for (double x : {104.0, 204.0}) {
        p.setBrush(QColor(14, 14, 15));
        p.drawEllipse(QPointF(x, 136), 3.2, 3.2);
    }
    p.setBrush(QColor(16, 16, 17));
    p.drawRoundedRect(QRectF(140, 130, 28, 12), 1.5, 1.5);
    p.setBrush(QColor(150, 110, 70));
    p.drawRect(QRectF(144, 139.5, 20, 2.5));
    p.restore();
    for (QPointF s : {QPointF(38, 12), QPointF(270, 12), QPointF(38, 137), QPointF(270, 137),
                      QPointF(154, 115)})
        screw(p, s, 2.3, 40);
}

void label(QPainter& p) {
    QPainterPath paper;
    paper.addRoundedRect(QRectF(40, 20, 228, 92), 3, 3);
    QPainterPath cut;
    cut.addRoundedRect(kCutout, 9, 9);
    paper = paper.subtracted(cut);
    QLinearGradient g(QPointF(40, 20), QPointF(268, 112));
    g.setColorAt(0, QColor(244, 238, 220));
    g.setColorAt(1, QColor(222, 212, 188));
    p.fillPath(paper, g);
    p.save();
    p.setClipPath(paper);
    // Writing lines at the top, coloured bands under the window.
    p.setPen(QPen(QColor(150, 140, 120, 140), 0.6));
    for (double y : {33.0, 43.0}) p.drawLine(QPointF(66, y), QPointF(250, y));
    p.fillRect(QRectF(40, 88, 228, 4), QColor(200, 36, 28));
    p.fillRect(QRectF(40, 94, 228, 2.5), QColor(232, 132, 36));
    p.restore();
    p.fillPath(textPath(dejaVu(15, true), QStringLiteral("А"), {54, 44}), QColor(200, 36, 28));
    p.fillPath(textPath(dejaVu(8.5, true), QStringLiteral("МК-60"), {245, 108}, 0, 0, 0.85),
               QColor(70, 60, 50));
    p.fillPath(textPath(dejaVu(7, false), QStringLiteral("КОМПАКТ-КАССЕТА"), {110, 108}, 0.8),
               QColor(90, 80, 66));
    p.setPen(QPen(QColor(0, 0, 0, 60), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(paper);
}

// The band across the middle: the shell between the two hub holes and the clear tape window.
void reelBand(QPainter& p, int phase) {
    QPainterPath cut;
    cut.addRoundedRect(kCutout, 9, 9);
    p.save();
    p.setClipPath(cut);
    QLinearGradient g(kCutout.topLeft(), kCutout.bottomLeft());
    g.setColorAt(0, QColor(40, 38, 36));
    g.setColorAt(1, QColor(62, 58, 55));
    p.fillRect(kCutout, g);
    // Through the window: the two tape packs and the cassette's dim inside.
    QPainterPath window;
    window.addRoundedRect(kTapeWindow, 2.5, 2.5);
    p.save();
    p.setClipPath(window);
    p.fillRect(kTapeWindow, QColor(22, 21, 20));
    tapePack(p, kHubs[0], 44);
    tapePack(p, kHubs[1], 33);
    QLinearGradient glass(kTapeWindow.topLeft(), kTapeWindow.bottomLeft());
    glass.setColorAt(0, QColor(255, 255, 255, 60));
    glass.setColorAt(0.4, QColor(255, 255, 255, 8));
    glass.setColorAt(1, QColor(255, 255, 255, 24));
    p.fillRect(kTapeWindow, glass);
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(window);
    // Hub holes.
    for (QPointF c : kHubs) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 10, 11));
        p.drawEllipse(c, kHoleRadius, kHoleRadius);
        // Six teeth repeat every 60 degrees, so three phases 20 degrees apart close the cycle;
        // a step under half a tooth's pitch is read as turning forwards (clockwise, as both
        // hubs turn in play), where 40 degrees would look like 20 backwards.
        if (phase >= 1) hub(p, c, (phase - 1) * 20.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 60), 0.8));
        p.drawArc(
            QRectF(c.x() - kHoleRadius, c.y() - kHoleRadius, 2 * kHoleRadius, 2 * kHoleRadius),
            200 * 16, 160 * 16);
    }
    p.restore();
    // The label's edge casts a little shadow into the band.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1.4));
    p.drawRoundedRect(kCutout.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    p.restore();
}

void doorGlare(QPainter& p, const QPainterPath& glass, const QRectF& box) {
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0.00, QColor(255, 255, 255, 0));
    g.setColorAt(0.30, QColor(255, 255, 255, 26));
    g.setColorAt(0.36, QColor(255, 255, 255, 4));
    g.setColorAt(0.44, QColor(255, 255, 255, 16));
    g.setColorAt(0.60, QColor(255, 255, 255, 0));
    p.fillPath(glass, g);
}

}  // namespace

void paintCassetteClosed(QPainter& p, int phase) {
    compartmentInterior(p, QRectF(0, 0, 308, 150), kCassetteClosedRect.top());
    cassetteShell(p);
    label(p);
    reelBand(p, phase);
    // Gloss of the cassette's plastic, on the shell only.
    QPainterPath body;
    body.addRoundedRect(kBody, 6, 6);
    doorGlare(p, body, kBody);
}

void paintCassetteLid(QPainter& p) {
    compartmentInterior(p, QRectF(0, 0, 320, 116), kCassetteLidRect.top());
    // The door tips towards the viewer: its top edge nearer, so wider, than its hinge below.
    QPainterPath door = polygonPath({{8, 8}, {312, 8}, {296, 110}, {24, 110}});
    softShadow(p, door, QPointF(0, 3), 4, 200);
    QLinearGradient frame(QPointF(0, 8), QPointF(0, 110));
    frame.setColorAt(0, QColor(70, 70, 76));
    frame.setColorAt(1, QColor(26, 26, 28));
    p.fillPath(door, frame);
    QPainterPath glass = polygonPath({{22, 18}, {298, 18}, {286, 100}, {34, 100}});
    QLinearGradient smoke(QPointF(0, 18), QPointF(0, 100));
    smoke.setColorAt(0, QColor(58, 50, 44));
    smoke.setColorAt(1, QColor(20, 18, 17));
    p.fillPath(glass, smoke);
    // The cassette, seen dimly through the tilted smoked glass.
    p.save();
    p.setClipPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(70, 34, 180, 60), 4, 4);
    p.setBrush(QColor(150, 138, 116, 80));
    p.drawRoundedRect(QRectF(80, 40, 160, 30), 3, 3);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(QPointF(124, 56), 8, 6);
    p.drawEllipse(QPointF(196, 56), 8, 6);
    p.restore();
    doorGlare(p, glass, glass.boundingRect());
    // Edges: the near top edge catches the light, the hinge side lies in shade.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    p.drawLine(QPointF(9, 8.6), QPointF(311, 8.6));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.drawPath(glass);
    p.fillRect(QRectF(120, 10.5, 80, 4), chromeGradient({0, 10.5}, {0, 14.5}));
}

void paintCassetteOpen(QPainter& p) {
    compartmentInterior(p, QRectF(0, 0, 330, 59), kCassetteOpenRect.top());
    // The empty holder at the top of the compartment: a black bracket with two spring clips.
    const QRectF bar(6, 3, 318, 44);
    QPainterPath bp;
    bp.addRoundedRect(bar, 4, 4);
    softShadow(p, bp, QPointF(0, 3), 4, 200);
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, QColor(64, 64, 70));
    g.setColorAt(0.5, QColor(38, 38, 42));
    g.setColorAt(1, QColor(24, 24, 26));
    p.fillPath(bp, g);
    bevel(p, bar, 1.5, true, 4, 120, 160);
    // Slot for the cassette's top edge.
    const QRectF slot(30, 30, 270, 10);
    p.fillRect(slot, QColor(6, 6, 7));
    bevel(p, slot, 1, false, 0, 80, 200);
    for (double x : {52.0, 278.0}) {
        const QRectF clip(x - 9, 10, 18, 26);
        QPainterPath c;
        c.addRoundedRect(clip, 2, 2);
        p.fillPath(c, chromeGradient(clip.topLeft(), clip.topRight()));
        p.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(c);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 22));
        p.drawEllipse(QPointF(x, 17), 2, 2);
    }
    // A printed hint: the arrow shows where the cassette goes in.
    const QPainterPath t = textPath(dejaVu(9, true), QStringLiteral("КАССЕТА"), {165, 24}, 2.4);
    p.fillPath(t.translated(0, 0.7), QColor(0, 0, 0, 200));
    p.fillPath(t, QColor(196, 198, 204));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 198, 204));
    for (double x : {105.0, 225.0}) {
        QPainterPath arrow = polygonPath({{x - 5, 15}, {x + 5, 15}, {x, 23}});
        p.drawPath(arrow);
    }
}

}  // namespace tarvina::art
