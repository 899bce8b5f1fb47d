#pragma once
// Shared drawing vocabulary of the artwork generator: one light (from the top left), one set of
// materials (brushed aluminium, chrome, black plastic, the dark cassette compartment), so every
// picture reads as part of the same deck front.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace tarvina::art {

// Small deterministic generator (splitmix64): the same pictures on every machine and run.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  private:
    uint64_t state_;
};

// Size of one device pixel in the painter's logical units (1 at 1x, 0.5 at 2x).
double devicePixel(const QPainter& p);

// The lettering is DejaVu Sans (Debian's fonts-dejavu-core), read straight from its files so
// that no font matching can pick another face on another machine.
bool setFontFolder(const QString& folder);  // false when a face is missing
QRawFont dejaVu(double pixelSize, bool bold = false);

// Materials.
// A closed outline through the given corners, in order.
QPainterPath polygonPath(std::initializer_list<QPointF> corners);

void brushedAluminium(QPainter& p, const QRectF& r, uint64_t seed, int top = 206, int bottom = 184);
void chromeFill(QPainter& p, const QPainterPath& shape, const QRectF& gradientBox,
                bool vertical = true);
QLinearGradient chromeGradient(QPointF from, QPointF to);
// The cassette compartment's dark interior. deckTop is the y of the picture's top in deck
// coordinates, so the separate cassette pictures continue the deck's gradient without a seam.
void compartmentInterior(QPainter& p, const QRectF& r, double deckTop);

// A raised (or sunk) bevel: light edge top/left, dark edge bottom/right.
void bevel(QPainter& p, const QRectF& r, double width, bool raised, double radius = 0,
           int lightAlpha = 150, int darkAlpha = 150);
void screw(QPainter& p, QPointF centre, double radius, double slotAngle);
void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, int steps, int alpha);

// Printed symbols of the deck's keys and bar, centred on c, size s (height).
void symbolPlay(QPainter& p, QPointF c, double s);
void symbolPause(QPainter& p, QPointF c, double s);
void symbolStop(QPainter& p, QPointF c, double s);
void symbolRewind(QPainter& p, QPointF c, double s);
void symbolForward(QPainter& p, QPointF c, double s);
void symbolEject(QPainter& p, QPointF c, double s);

// Text drawn as a path, so it scales exactly between the 1x and 2x renderings. Slant and
// narrowing are applied to the outline, so the two upright faces serve every style.
QPainterPath textPath(const QRawFont& font, const QString& text, QPointF baselineCentre,
                      double letterSpacing = 0, double slant = 0, double narrow = 1);

}  // namespace tarvina::art
