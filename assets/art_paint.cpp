/*
 * Paints the basic shapes, surfaces and lettering from which larger pictures are put together, all
 * through a QPainter supplied by the caller. Fine detail is laid out in device pixels, measured by
 * devicePixel(), so streaks and bevels gain rows at higher scale instead of growing thicker.
 * Lettering depends on shared font bytes: setFontFolder() has to succeed before dejaVu() is
 * called, and the resulting font then goes to textPath(). The symbol functions use whatever pen
 * and brush are current, while the functions that change painter state put it back afterwards.
 */
#include "art_paint.h"

#include <QFile>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace tarvina::art {

// The state advances by an odd constant with unsigned wraparound, so it visits all 2^64 values
// before repeating. The shifts and multiplications then scatter neighbouring states into unrelated
// outputs; changing any constant changes every picture drawn from a seed.
uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The largest
// result is (2^53 - 1) / 2^53, so 1 is never returned.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

// Reads only the horizontal scale: a factor of 2 gives 0.5. A zero or negative factor, as after a
// quarter turn or a mirroring, falls back to 1, which keeps the loops that step by this value
// moving forward.
double devicePixel(const QPainter& p) {
    const double scale = p.deviceTransform().m11();
    return scale > 0 ? 1.0 / scale : 1.0;
}

namespace {
// Whole font files, kept in memory so that each dejaVu() call can build a face at its own size
// without reading the disk again.
QByteArray g_regular, g_bold;
}

bool setFontFolder(const QString& folder) {
    auto read = [&](const char* name, QByteArray& into) {
        QFile f(folder + '/' + QLatin1String(name));
        if (!f.open(QIODevice::ReadOnly)) return false;
        into = f.readAll();
        return !into.isEmpty();
    };
    // The bold face is read only after the regular one succeeded. An empty file counts as a
    // failure, just like one that cannot be opened.
    return read("DejaVuSans.ttf", g_regular) && read("DejaVuSans-Bold.ttf", g_bold);
}

QRawFont dejaVu(double pixelSize, bool bold) {
    return QRawFont(bold ? g_bold : g_regular, pixelSize, QFont::PreferNoHinting);
}

QPainterPath polygonPath(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& c : corners) {
        if (first) {
            path.moveTo(c);
            first = false;
        } else {
            path.lineTo(c);
        }
    }
    // Closing draws the last edge back to the first corner, so callers list each corner once.
    path.closeSubpath();
    return path;
}

void brushedAluminium(QPainter& p, const QRectF& r, uint64_t seed, int top, int bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Blue sits 3 above red for a cool tint: 206 becomes (206, 207, 209). Both levels must stay
    // within 0..252, or the blue component leaves QColor's range.
    g.setColorAt(0, QColor(top, top + 1, top + 3));
    g.setColorAt(1, QColor(bottom, bottom + 1, bottom + 3));
    p.fillRect(r, g);
    // Horizontal brushing: thin streaks of slightly lighter and darker metal, one per device row.
    Rng rng(seed);
    const double px = devicePixel(p);
    p.save();
    // A streak may start near the right edge and run up to 0.8 of the width further, so the clip
    // cuts it off. Intersecting keeps any clip the caller has set.
    p.setClipRect(r, Qt::IntersectClip);
    // Starts half a device pixel down so that each line runs through the middle of its row. At 2x
    // the rows lie 0.5 apart, so twice as many numbers are drawn and the streaks differ from those
    // at 1x.
    for (double y = r.top() + px / 2; y < r.bottom(); y += px) {
        int segments = 2 + static_cast<int>(rng.uniform() * 3);
        for (int i = 0; i < segments; ++i) {
            // Each random value is taken in its own statement, which fixes the order of the draws.
            // Reordering them would change every streak for a given seed.
            const double x0 = r.left() + rng.uniform() * r.width();
            const double len = rng.range(20, r.width() * 0.8);
            const bool light = rng.uniform() < 0.5;
            const int alpha = static_cast<int>(rng.range(6, 22));
            p.setPen(QPen(light ? QColor(255, 255, 255, alpha) : QColor(0, 0, 0, alpha), px));
            p.drawLine(QPointF(x0, y), QPointF(x0 + len, y));
        }
    }
    p.restore();
}

QLinearGradient chromeGradient(QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    g.setColorAt(0.00, QColor(250, 250, 252));
    g.setColorAt(0.40, QColor(196, 198, 204));
    g.setColorAt(0.50, QColor(128, 130, 138));
    g.setColorAt(0.62, QColor(186, 188, 194));
    g.setColorAt(1.00, QColor(236, 237, 240));
    return g;
}

// The gradient spans the box, not the shape, so several shapes filled with the same box share one
// continuous reflection.
void chromeFill(QPainter& p, const QPainterPath& shape, const QRectF& box, bool vertical) {
    const QPointF to = vertical ? box.bottomLeft() : box.topRight();
    p.fillPath(shape, chromeGradient(box.topLeft(), to));
}

void compartmentInterior(QPainter& p, const QRectF& r, double deckTop) {
    // The compartment spans deck y 185..376: dim at the top where the door's frame shades it,
    // a faint sheen in the middle, near-black at the bottom.
    const double y0 = 185 - deckTop;
    // Both ends are moved into the picture's own coordinates: a picture whose top is at deck y 200
    // gets -15 and 176. The rectangle only selects which part of the gradient shows.
    const double y1 = 376 - deckTop;
    QLinearGradient g(QPointF(0, y0), QPointF(0, y1));
    g.setColorAt(0.0, QColor(20, 21, 24));
    g.setColorAt(0.45, QColor(30, 31, 35));
    g.setColorAt(1.0, QColor(12, 12, 14));
    p.fillRect(r, g);
}

void bevel(QPainter& p, const QRectF& r, double width, bool raised, double radius, int lightAlpha,
           int darkAlpha) {
    const QColor light(255, 255, 255, lightAlpha);
    const QColor dark(0, 0, 0, darkAlpha);
    const QColor tl = raised ? light : dark;
    const QColor br = raised ? dark : light;
    p.save();
    p.setBrush(Qt::NoBrush);
    const double px = devicePixel(p);
    // Builds the bevel from nested one-device-pixel rings. A width of 1.5 gives one ring at 1x (d
    // = 0.5) and three at 2x (0.25, 0.75, 1.25).
    for (double d = px / 2; d < width; d += px) {
        // Opacity falls from full at the outer edge towards 0.4 at the inner one; d = 0.5 in a
        // width of 1.5 gives 0.8.
        const double fade = 1.0 - d / width * 0.6;
        const QRectF ri = r.adjusted(d, d, -d, -d);
        QColor c1 = tl;
        c1.setAlphaF(static_cast<float>(tl.alphaF() * fade));
        QColor c2 = br;
        c2.setAlphaF(static_cast<float>(br.alphaF() * fade));
        // Top and left edges, then bottom and right edges.
        QPainterPath a, b;
        if (radius > 0) {
            // The corner radius shrinks with the inset so the rings stay concentric, and stops at
            // zero once the inset exceeds it.
            const double rr = std::max(0.0, radius - d);
            a.moveTo(ri.left(), ri.bottom() - rr);
            a.lineTo(ri.left(), ri.top() + rr);
            // Qt measures arc angles counter-clockwise from three o'clock, so 180 with a sweep of
            // -90 runs clockwise from the left edge to the top.
            a.arcTo(QRectF(ri.left(), ri.top(), 2 * rr, 2 * rr), 180, -90);
            a.lineTo(ri.right() - rr, ri.top());
            b.moveTo(ri.right(), ri.top() + rr);
            b.lineTo(ri.right(), ri.bottom() - rr);
            b.arcTo(QRectF(ri.right() - 2 * rr, ri.bottom() - 2 * rr, 2 * rr, 2 * rr), 0, -90);
            b.lineTo(ri.left() + rr, ri.bottom());
        } else {
            a.moveTo(ri.bottomLeft());
            a.lineTo(ri.topLeft());
            a.lineTo(ri.topRight());
            b.moveTo(ri.topRight());
            b.lineTo(ri.bottomRight());
            b.lineTo(ri.bottomLeft());
        }
        p.setPen(QPen(c1, px, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPath(a);
        p.setPen(QPen(c2, px, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPath(b);
    }
    p.restore();
}

void screw(QPainter& p, QPointF c, double radius, double slotAngle) {
    p.save();
    p.setPen(Qt::NoPen);
    // Countersunk hole, then the chrome head, lit from the top left, with its slot.
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(0.4, 0.5), radius + 0.9, radius + 0.9);
    QRadialGradient g(c - QPointF(radius * 0.4, radius * 0.45), radius * 1.6);
    g.setColorAt(0, QColor(250, 250, 250));
    g.setColorAt(0.5, QColor(170, 172, 176));
    g.setColorAt(1, QColor(90, 92, 96));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    // Moving the origin to the centre before rotating makes the slot turn about the screw's own
    // middle.
    p.translate(c);
    p.rotate(slotAngle);
    p.setPen(QPen(QColor(40, 40, 44), radius * 0.38, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-radius * 0.8, 0), QPointF(radius * 0.8, 0));
    p.setPen(QPen(QColor(255, 255, 255, 110), radius * 0.15, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-radius * 0.75, radius * 0.25), QPointF(radius * 0.75, radius * 0.25));
    p.restore();
}

// Stacks translucent copies, the widest first. Where all of them overlap the shadow is darkest,
// and it thins out towards the rim.
void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, int steps, int alpha) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
        const double grow = i * 0.6;
        QPainterPathStroker st;
        // Half of a stroke lies outside the outline, so a width of 2 * grow widens the shape by
        // grow on each side.
        st.setWidth(2 * grow);
        st.setJoinStyle(Qt::RoundJoin);
        QPainterPath wide = shape.united(st.createStroke(shape));
        // Integer division shares out the opacity: alpha 90 over 5 steps gives 15 per layer. An
        // alpha below steps + 1 gives 0 and no visible shadow.
        p.setBrush(QColor(0, 0, 0, alpha / (steps + 1)));
        p.drawPath(wide.translated(offset));
    }
    p.restore();
}

void symbolPlay(QPainter& p, QPointF c, double s) {
    QPainterPath t = polygonPath({{c.x() - s * 0.42, c.y() - s / 2},
                                  {c.x() + s * 0.5, c.y()},
                                  {c.x() - s * 0.42, c.y() + s / 2}});
    p.drawPath(t);
}

void symbolPause(QPainter& p, QPointF c, double s) {
    const double w = s * 0.3;
    p.drawRect(QRectF(c.x() - s * 0.42, c.y() - s / 2, w, s));
    p.drawRect(QRectF(c.x() + s * 0.42 - w, c.y() - s / 2, w, s));
}

void symbolStop(QPainter& p, QPointF c, double s) {
    const double a = s * 0.86;
    p.drawRect(QRectF(c.x() - a / 2, c.y() - a / 2, a, a));
}

static void twinTriangles(QPainter& p, QPointF c, double s, int dir) {
    for (int k = 0; k < 2; ++k) {
        // The triangles meet at the centre: the first has its tip there and the second its base,
        // for a total width of 1.5 s. A dir of -1 mirrors the pair.
        const double base = c.x() + dir * (k == 0 ? -s * 0.75 : 0.0);
        QPainterPath t = polygonPath(
            {{base, c.y() - s / 2}, {base + dir * s * 0.75, c.y()}, {base, c.y() + s / 2}});
        p.drawPath(t);
    }
}

void symbolRewind(QPainter& p, QPointF c, double s) { twinTriangles(p, c, s, -1); }
void symbolForward(QPainter& p, QPointF c, double s) { twinTriangles(p, c, s, 1); }

void symbolEject(QPainter& p, QPointF c, double s) {
    QPainterPath t = polygonPath({{c.x() - s * 0.55, c.y() + s * 0.12},
                                  {c.x(), c.y() - s / 2},
                                  {c.x() + s * 0.55, c.y() + s * 0.12}});
    p.drawPath(t);
    p.drawRect(QRectF(c.x() - s * 0.55, c.y() + s * 0.28, s * 1.1, s * 0.22));
}

QPainterPath textPath(const QRawFont& font, const QString& text, QPointF baselineCentre,
                      double letterSpacing, double slant, double narrow) {
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QPainterPath path;
    // Winding fill keeps letters solid where tight spacing makes their outlines overlap; the
    // default odd-even rule would punch holes there.
    path.setFillRule(Qt::WindingFill);
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(x, 0));
        x += advances[i].x() + letterSpacing;
    }
    // y is negative above the baseline, so a negative shear leans the letters to the right.
    path = QTransform(narrow, 0, -slant, 1, 0, 0).map(path);
    // Centres the slanted and narrowed ink, not the sum of advances, so the spacing added after
    // the last letter shifts nothing. Ink from x 2 to 42 aimed at 100 moves by 78. Vertically the
    // baseline stays where asked, whatever the letters' heights.
    const QRectF b = path.boundingRect();
    return path.translated(baselineCentre.x() - b.center().x(), baselineCentre.y());
}

}  // namespace tarvina::art
