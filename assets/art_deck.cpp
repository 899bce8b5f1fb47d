// The deck photograph: speaker grille on top, the aluminium fascia with the logotype, level meter
// and wheel area at the left, the cassette window, the key row and the chrome strip at the bottom.

#include <cmath>

#include "art.h"
#include "art_paint.h"

namespace tarvina::art {
namespace {

constexpr double kW = 547;
constexpr double kH = 574;
constexpr double kGrilleBottom = 172;
constexpr double kFasciaTop = 179;

void grille(QPainter& p) {
    const QRectF r(0, 0, kW, kGrilleBottom);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(34, 34, 37));
    g.setColorAt(1, QColor(20, 20, 22));
    p.fillRect(r, g);
    // The two loudspeakers behind the sheet show through it as faint rings and domes.
    for (QPointF c : {QPointF(90, 86), QPointF(442, 86)}) {
        QRadialGradient cone(c, 68);
        cone.setColorAt(0.00, QColor(70, 70, 76, 150));
        cone.setColorAt(0.18, QColor(20, 20, 22, 120));
        cone.setColorAt(0.80, QColor(44, 44, 48, 110));
        cone.setColorAt(0.93, QColor(8, 8, 9, 160));
        cone.setColorAt(1.00, QColor(30, 30, 33, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(cone);
        p.drawEllipse(c, 68, 68);
    }
    // Perforated sheet: staggered holes; each hole's lower right rim catches the light.
    p.setPen(Qt::NoPen);
    const double pitchX = 4.0, pitchY = 3.6, rad = 1.15;
    int row = 0;
    for (double y = 6; y < kGrilleBottom - 4; y += pitchY, ++row) {
        const double x0 = 5 + ((row % 2) ? pitchX / 2 : 0);
        for (double x = x0; x < kW - 3; x += pitchX) {
            p.setBrush(QColor(120, 120, 126, 70));
            p.drawEllipse(QPointF(x + 0.45, y + 0.5), rad, rad);
            p.setBrush(QColor(3, 3, 4));
            p.drawEllipse(QPointF(x, y), rad, rad);
        }
    }
    // A soft sheen across the sheet, brightest at the top left.
    QRadialGradient sheen(QPointF(120, 10), 360);
    sheen.setColorAt(0, QColor(255, 255, 255, 28));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, sheen);
    // Frame of the grille: a black plastic lip at the edges.
    bevel(p, r.adjusted(0, 0, 0, 0), 3, false, 0, 60, 200);
}

void brandBadge(QPainter& p) {
    const QRectF b(30, 140, 96, 20);
    QPainterPath plate;
    plate.addRoundedRect(b, 3, 3);
    softShadow(p, plate, QPointF(1, 1.5), 3, 160);
    chromeFill(p, plate, b);
    bevel(p, b, 1.2, true, 3, 200, 120);
    const QPainterPath t =
        textPath(dejaVu(11, true), QStringLiteral("ТАРВИНА"), {b.center().x(), 154.2}, 1.6);
    p.fillPath(t.translated(0, 0.7), QColor(255, 255, 255, 160));
    p.fillPath(t, QColor(30, 30, 36));
    // Right hand side: the stereo mark in thin chrome letters.
    const QPainterPath s =
        textPath(dejaVu(10, true), QStringLiteral("ВЫСШИЙ КЛАСС"), {440, 155}, 1.5);
    p.fillPath(s.translated(0.6, 0.8), QColor(0, 0, 0, 200));
    chromeFill(p, s, s.boundingRect());
}

void trimBar(QPainter& p) {
    const QRectF r(0, kGrilleBottom, kW, kFasciaTop - kGrilleBottom);
    p.fillRect(r, chromeGradient(r.topLeft(), r.bottomLeft()));
    p.fillRect(QRectF(0, kFasciaTop, kW, 1.5), QColor(0, 0, 0, 90));
}

QPainterPath windowOuter() {
    QPainterPath o =
        polygonPath({{186, 181}, {kW + 4, 181}, {kW + 4, 380}, {210, 380}, {186, 324}});
    return o;
}

QPainterPath windowInner() {
    QPainterPath i =
        polygonPath({{192, 185}, {kW + 4, 185}, {kW + 4, 376}, {212, 376}, {192, 330}});
    return i;
}

void cassetteWindow(QPainter& p) {
    const QPainterPath outer = windowOuter();
    const QPainterPath inner = windowInner();
    softShadow(p, outer, QPointF(1, 1.5), 3, 90);
    // Black plastic surround with a highlight on its upper left edge.
    QLinearGradient g(QPointF(0, 181), QPointF(0, 380));
    g.setColorAt(0, QColor(46, 46, 50));
    g.setColorAt(1, QColor(22, 22, 24));
    p.fillPath(outer, g);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawLine(QPointF(186.5, 181.5), QPointF(kW, 181.5));
    p.drawLine(QPointF(186.5, 181.5), QPointF(186.5, 324));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(186.5, 324), QPointF(210.3, 379.5));
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.drawLine(QPointF(210.3, 379.5), QPointF(kW, 379.5));
    p.restore();
    // The compartment itself, sunk: shade falling in from the top and left edges.
    p.save();
    p.setClipPath(inner);
    compartmentInterior(p, QRectF(186, 181, kW, 200), 0);
    QLinearGradient top(QPointF(0, 185), QPointF(0, 193));
    top.setColorAt(0, QColor(0, 0, 0, 170));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(186, 185, kW, 8), top);
    QLinearGradient left(QPointF(192, 0), QPointF(198, 0));
    left.setColorAt(0, QColor(0, 0, 0, 140));
    left.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(186, 185, 12, 200), left);
    p.restore();
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 220), 1));
    p.drawPath(inner);
    p.restore();
}

void keyRow(QPainter& p) {
    // Printed key symbols, centred above each key.
    p.save();
    p.setPen(Qt::NoPen);
    const double cy = 385;
    const double s = 6.5;
    auto centre = [](int k) { return kKeyLefts[k] + (k == 1 ? 21.0 : 23.5); };
    p.setBrush(QColor(36, 36, 40));
    symbolEject(p, {centre(0), cy}, s);
    symbolRewind(p, {centre(2), cy}, s);
    symbolStop(p, {centre(3), cy}, s);
    symbolPlay(p, {centre(4), cy}, s);
    symbolForward(p, {centre(5), cy}, s);
    symbolPause(p, {centre(6), cy}, s);
    QRadialGradient red(QPointF(centre(1) - 1, cy - 1), 4.5);
    red.setColorAt(0, QColor(255, 90, 80));
    red.setColorAt(1, QColor(170, 10, 10));
    p.setBrush(red);
    p.drawEllipse(QPointF(centre(1), cy), 3.4, 3.4);
    p.restore();
    // The slot the keys stand in.
    const QRectF slot(205, 390.5, kW, 69);
    QPainterPath sp;
    sp.addRoundedRect(slot, 2, 2);
    p.fillPath(sp, QColor(5, 5, 6));
    bevel(p, slot, 1.5, false, 2, 170, 200);
}

void chromeStrip(QPainter& p) {
    const QRectF r(0, 459, kW, 13);
    p.fillRect(r, chromeGradient(r.topLeft(), r.bottomLeft()));
    p.fillRect(QRectF(0, 459, kW, 0.8), QColor(0, 0, 0, 120));
    p.fillRect(QRectF(0, 471.2, kW, 0.8), QColor(0, 0, 0, 140));
    // A recessed channel that carries the position bar.
    const QRectF groove(216, 461, 301, 9);
    p.fillRect(groove, QColor(10, 10, 12));
    bevel(p, groove, 1, false, 0, 230, 200);
    // Below the strip: the deck's plinth, never seen in the window.
    QLinearGradient base(QPointF(0, 472), QPointF(0, kH));
    base.setColorAt(0, QColor(60, 60, 64));
    base.setColorAt(1, QColor(30, 30, 32));
    p.fillRect(QRectF(0, 472, kW, kH - 472), base);
}

void logotype(QPainter& p) {
    const QRawFont f = dejaVu(25, true);
    const QPainterPath t = textPath(f, QStringLiteral("Тарвина-412"), {101, 222}, 0, 0.2, 0.8);
    softShadow(p, t, QPointF(1.2, 1.6), 2, 170);
    const QRectF b = t.boundingRect();
    chromeFill(p, t, b);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 46, 220), 0.7));
    p.drawPath(t);
    p.restore();
    // Model line: spaced small capitals between two red rules.
    const QPainterPath m = textPath(dejaVu(8.5, true), QStringLiteral("СТЕРЕО"), {100, 243}, 2.2);
    p.fillPath(m.translated(0, 0.6), QColor(255, 255, 255, 150));
    p.fillPath(m, QColor(60, 60, 66));
    const QRectF mb = m.boundingRect();
    p.fillRect(QRectF(26, 238.5, mb.left() - 32, 1.6), QColor(190, 30, 26));
    p.fillRect(QRectF(mb.right() + 6, 238.5, 174 - mb.right() - 6, 1.6), QColor(190, 30, 26));
    const QPainterPath k =
        textPath(dejaVu(7, false), QStringLiteral("КАССЕТНАЯ ДЕКА"), {100, 256}, 1.4);
    p.fillPath(k.translated(0, 0.6), QColor(255, 255, 255, 140));
    p.fillPath(k, QColor(70, 70, 76));
    // An engraved rule under the name block.
    p.fillRect(QRectF(20, 266, 160, 0.8), QColor(0, 0, 0, 70));
    p.fillRect(QRectF(20, 266.8, 160, 0.8), QColor(255, 255, 255, 130));
}

void fasciaDetails(QPainter& p) {
    screw(p, {21, 187}, 2.6, 30);
    screw(p, {179, 187}, 2.6, 75);
    screw(p, {21, 450}, 2.6, 120);
    screw(p, {179, 450}, 2.6, 10);
    const QPainterPath made =
        textPath(dejaVu(6, false), QStringLiteral("СДЕЛАНО В СССР"), {100, 453}, 1.0);
    p.fillPath(made.translated(0, 0.5), QColor(255, 255, 255, 130));
    p.fillPath(made, QColor(90, 90, 96));
}

}  // namespace

void paintDeck(QPainter& p) {
    p.fillRect(QRectF(0, 0, kW, kH), QColor(40, 40, 42));
    brushedAluminium(p, QRectF(0, kFasciaTop, kW, kH - kFasciaTop), 412);
    grille(p);
    brandBadge(p);
    trimBar(p);
    cassetteWindow(p);
    keyRow(p);
    chromeStrip(p);
    logotype(p);
    paintLevelMeter(p);
    paintCounterWindow(p);
    fasciaDetails(p);
}

void paintIcon(QPainter& p) {
    // A miniature of the deck front: grille, fascia, cassette window with its two hubs, keys.
    QPainterPath body;
    body.addRoundedRect(QRectF(2, 6, 60, 52), 5, 5);
    softShadow(p, body, QPointF(0.8, 1.2), 3, 140);
    p.save();
    p.setClipPath(body);
    brushedAluminium(p, QRectF(2, 6, 60, 52), 7, 214, 176);
    p.fillRect(QRectF(2, 6, 60, 17), QColor(26, 26, 29));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 5; ++row)
        for (double x = 5 + (row % 2) * 1.5; x < 61; x += 3) {
            p.setBrush(QColor(0, 0, 0));
            p.drawEllipse(QPointF(x, 9 + row * 3), 0.8, 0.8);
        }
    p.fillRect(QRectF(2, 23, 60, 2), chromeGradient({0, 23}, {0, 25}));
    // Cassette window.
    const QRectF win(22, 27, 37, 20);
    p.fillRect(win, QColor(20, 20, 22));
    const QRectF cas(25, 29, 31, 16);
    QPainterPath cp;
    cp.addRoundedRect(cas, 1.5, 1.5);
    p.fillPath(cp, QColor(60, 56, 52));
    p.fillRect(QRectF(27, 30.5, 27, 7.5), QColor(236, 226, 200));
    p.fillRect(QRectF(27, 32, 27, 1), QColor(200, 40, 30));
    p.fillRect(QRectF(31, 34.5, 19, 4), QColor(30, 26, 24));
    for (double hx : {33.0, 48.0}) {
        p.setBrush(QColor(240, 240, 236));
        p.drawEllipse(QPointF(hx, 36.5), 2.6, 2.6);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(hx, 36.5), 1.2, 1.2);
    }
    // Logotype stroke and level meter at the left.
    p.fillRect(QRectF(6, 28, 13, 2.2), chromeGradient({0, 28}, {0, 30.2}));
    p.fillRect(QRectF(7, 34, 11, 6), QColor(240, 200, 120));
    p.setPen(QPen(QColor(30, 30, 30), 0.6));
    p.drawLine(QPointF(12.5, 40), QPointF(9.5, 35));
    p.setPen(Qt::NoPen);
    // The row of keys and the bottom strip.
    p.fillRect(QRectF(20, 48, 42, 8), QColor(6, 6, 7));
    for (int k = 0; k < 7; ++k) {
        const QRectF key(21.5 + k * 5.6, 48.5, 4.8, 6.5);
        if (k == 1)
            p.fillRect(key, QColor(200, 30, 24));
        else
            p.fillRect(key, chromeGradient(key.topLeft(), key.bottomLeft()));
    }
    p.fillRect(QRectF(2, 56, 60, 2), chromeGradient({0, 56}, {0, 58}));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
    p.drawPath(body);
}

}  // namespace tarvina::art
