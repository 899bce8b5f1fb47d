#include <cmath>

#include "controls/shape_colour/mdl_shpclr.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {

// Where the bevel's corners turn, for a surface of W x H.
struct BevelGeometry {
    int32_t m = 0;       // corner size of the rounded shapes
    float inner = 0.0f;  // distance from a corner's centre to the inside edge of the bevel
    int32_t cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;  // the corners' centres
};

// The corner size m, radius r and automatic bevel base k of each shape; a bevel of 0 becomes the
// automatic one.
BevelGeometry bevelGeometry(float W, float H, int32_t shape, int16_t& bevel) {
    const int32_t halfMin = H < W ? toInt32(H / 2.0f) : toInt32(W / 2.0f);
    const int32_t minSide = H < W ? toInt32(H) : toInt32(W);
    BevelGeometry g;
    float r = 0.0f;
    float k = 0.0f;
    switch (shape) {
        case 0:
        case 2:
            g.m = halfMin;
            r = std::floor(static_cast<float>(g.m) / 2.0f);
            k = std::floor(static_cast<float>(g.m) / 4.0f);
            break;
        case 1:
            r = std::floor(W / 2.0f);
            k = std::floor(W / 8.0f);
            break;
        case 3:
            g.m = minSide;
            r = std::floor(static_cast<float>(g.m) / 2.0f);
            k = std::floor(static_cast<float>(g.m) / 8.0f);
            break;
        default:
            break;
    }
    if (bevel == 0) {
        g.inner = r - k;
        bevel = toInt16(k + 1.0f);
    } else {
        g.inner = r - static_cast<float>(bevel) + 1.0f;
    }
    g.cx1 = toInt32(r);
    g.cy1 = g.cx1;
    g.cx2 = toInt32(W - static_cast<float>(g.cx1) - 1.0f);
    g.cy2 = toInt32(H - static_cast<float>(g.cy1) - 1.0f);
    return g;
}

// The ring of the bevel: the outline less the same outline `b` pixels inside; none for an
// unknown shape.
std::optional<Region> bevelRing(float W, float H, int32_t shape, int32_t b, int32_t m) {
    const int32_t right = toInt32(W + 1.0f);
    const int32_t bottom = toInt32(H + 1.0f);
    const int32_t innerRight = toInt32(W - static_cast<float>(b) + 1.0f);
    const int32_t innerBottom = toInt32(H - static_cast<float>(b) + 1.0f);
    std::optional<Region> ring;
    switch (shape) {
        case 0:
            ring = Region::rect(0, 0, right, bottom);
            ring->combineXor(Region::rect(b, b, innerRight, innerBottom));
            break;
        case 1:
            ring = Region::ellipse(0, 0, right, bottom);
            ring->combineXor(Region::ellipse(b, b, innerRight, innerBottom));
            break;
        case 2:
        case 3:
            ring = Region::roundRect(0, 0, right, bottom, m, m);
            ring->combineXor(
                Region::roundRect(b, b, innerRight, innerBottom, m - 2 * b, m - 2 * b));
            break;
        default:
            break;
    }
    return ring;
}

// Shades every pixel of the ring on the box: the corners pixel by pixel by their angle and
// distance from the corner's centre, the straight edges a line at a time (the scan then skips
// to the line's end, across the row or down the column).
void shadeRing(Surface& box, const Region& ring, const BevelGeometry& g, int32_t shape,
               int16_t bevel, int32_t shadingMode, bool invert, bool ridge) {
    const HLSColour base = RGBToHLS(box.BackColor());
    HLSColour work = base;

    // A one-pixel bevel has no inside edge to shade towards: its pixels are the outer edge.
    const double across = bevel - 1;
    auto ratioOf = [across](double distance) { return across == 0.0 ? 1.0 : distance / across; };
    auto colourFor = [&](double angle, double ratio) {
        work.Luminance = ShadeColour(base.Luminance, angle, ratio, shadingMode, invert, ridge);
        return HLSToRGB(work);
    };
    const double inner = g.inner;
    // A corner pixel dx, dy from its centre, the angle turned by `quarter` for the corner.
    auto shadeCorner = [&](int16_t x, int16_t y, int32_t dx, int32_t dy, double quarter) {
        const double d = Hypotenuse(checked16(dx), checked16(dy));
        const double angle = std::atan(static_cast<double>(dy) / dx) + quarter;
        box.PSet(x, y, colourFor(angle, ratioOf(d - inner)));
    };

    const auto W = static_cast<float>(box.ScaleWidth());
    const auto H = static_cast<float>(box.ScaleHeight());
    const int16_t lastY = toInt16(H - 1.0f);
    const int16_t lastX = toInt16(W - 1.0f);
    const bool corners = shape != 0;
    const int32_t Wi = toInt32(W);
    const int32_t Hi = toInt32(H);
    const int32_t cx1 = g.cx1, cy1 = g.cy1, cx2 = g.cx2, cy2 = g.cy2;
    for (int16_t y = 0; y <= lastY; ++y) {
        for (int16_t x = 0; x <= lastX; ++x) {
            if (!ring.contains(x, y)) continue;
            if (corners && x < cx1 && y < cy1) {
                shadeCorner(x, y, cx1 - x, cy1 - y, kA1);
            } else if (corners && x < cx1 && y > cy2) {
                shadeCorner(x, y, cx1 - x, y - cy2, kPI);
            } else if (corners && x > cx2 && y > cy2) {
                shadeCorner(x, y, x - cx2, y - cy2, kA3);
            } else if (corners && x > cx2 && y < cy1) {
                shadeCorner(x, y, x - cx2, cy1 - y, 0.0);
            } else if (cx1 <= x && x <= cx2 && y < cy1) {  // top edge
                const int32_t colour = colourFor(kA1, ratioOf(bevel - y - 1));
                if (shape == 0) {
                    box.Line(y, y, Wi - y, y, colour);
                } else {
                    box.Line(cx1, y, cx2 + 1, y, colour);
                }
                x = checked16(cx2);
            } else if (x < cx1 && cy1 <= y && y <= cy2) {  // left edge
                const int32_t colour = colourFor(kPI, ratioOf(bevel - x - 1));
                if (shape == 0) {
                    box.Line(x, x, x, Hi - x, colour);
                } else {
                    box.Line(x, cy1, x, cy2 + 1, colour);
                }
                y = checked16(cy2);
            } else if (cx1 <= x && x <= cx2 && y > cy2) {  // bottom edge
                const int32_t colour =
                    colourFor(kA3, ratioOf(static_cast<double>(y - cy2) - inner));
                if (shape == 0) {
                    box.Line(Hi - y, y, Wi - (Hi - y) + 1, y, colour);
                } else {
                    box.Line(cx1, y, cx2 + 1, y, colour);
                }
                x = checked16(cx2);
            } else if (x > cx2 && cy1 <= y && y <= cy2) {  // right edge
                const int32_t colour =
                    colourFor(kA4, ratioOf(static_cast<double>(x - cx2) - inner));
                if (shape == 0) {
                    box.Line(x, Wi - x, x, Hi - (Wi - x), colour);
                } else {
                    box.Line(x, cy1, x, cy2 + 1, colour);
                }
                y = checked16(cy2);
            }
        }
    }
}

}  // namespace

std::optional<Region> SetShapeRegion(Surface& box, int16_t& bevel, int32_t backColour,
                                     int32_t shape, int32_t shadingMode, bool invert, bool ridge) {
    const auto W = static_cast<float>(box.ScaleWidth());
    const auto H = static_cast<float>(box.ScaleHeight());
    const BevelGeometry g = bevelGeometry(W, H, shape, bevel);
    std::optional<Region> ring = bevelRing(W, H, shape, bevel, g.m);
    box.setBackColor(SysColour(backColour));
    if (ring) shadeRing(box, *ring, g, shape, bevel, shadingMode, invert, ridge);
    return ring;
}

}  // namespace tarvina
