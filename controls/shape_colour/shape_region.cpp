#include <cmath>

#include "controls/shape_colour/mdl_shpclr.h"
#include "platform/numeric.h"

namespace tarvina {

std::optional<Region> SetShapeRegion(Surface& box, int16_t& bevel, int32_t backColour,
                                     int32_t shape, int32_t shadingMode, bool invert, bool ridge) {
    const auto W = static_cast<float>(box.ScaleWidth());
    const auto H = static_cast<float>(box.ScaleHeight());
    const int32_t halfMin = H < W ? toInt32(H / 2.0f) : toInt32(W / 2.0f);
    const int32_t minSide = H < W ? toInt32(H) : toInt32(W);

    // Corner size m, radius r and automatic bevel base k of each shape.
    float r = 0.0f;
    float k = 0.0f;
    int32_t m = 0;
    switch (shape) {
        case 0:
        case 2:
            m = halfMin;
            r = std::floor(static_cast<float>(m) / 2.0f);
            k = std::floor(static_cast<float>(m) / 4.0f);
            break;
        case 1:
            r = std::floor(W / 2.0f);
            k = std::floor(W / 8.0f);
            break;
        case 3:
            m = minSide;
            r = std::floor(static_cast<float>(m) / 2.0f);
            k = std::floor(static_cast<float>(m) / 8.0f);
            break;
        default:
            break;
    }

    float inner = 0.0f;
    if (bevel == 0) {
        inner = r - k;
        bevel = toInt16(k + 1.0f);
    } else {
        inner = r - static_cast<float>(bevel) + 1.0f;
    }
    const int32_t cx1 = toInt32(r);
    const int32_t cy1 = cx1;
    const int32_t cx2 = toInt32(W - static_cast<float>(cx1) - 1.0f);
    const int32_t cy2 = toInt32(H - static_cast<float>(cy1) - 1.0f);

    const int32_t b = bevel;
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

    box.setBackColor(SysColour(backColour));
    if (!ring) return ring;
    const HLSColour base = RGBToHLS(box.BackColor());
    HLSColour work = base;

    // A one-pixel bevel has no inside edge to shade towards: its pixels are the outer edge.
    const double across = bevel - 1;
    auto ratioOf = [across](double distance) { return across == 0.0 ? 1.0 : distance / across; };
    int32_t mode = shadingMode;
    auto colourFor = [&](double angle, double ratio) {
        work.Luminance = ShadeColour(base.Luminance, angle, ratio, mode, invert, ridge);
        return HLSToRGB(work);
    };

    const int16_t lastY = toInt16(H - 1.0f);
    const int16_t lastX = toInt16(W - 1.0f);
    const bool corners = shape != 0;
    const int32_t Wi = toInt32(W);
    const int32_t Hi = toInt32(H);
    for (int16_t y = 0; y <= lastY; ++y) {
        for (int16_t x = 0; x <= lastX; ++x) {
            if (!ring->contains(x, y)) continue;
            if (corners && x < cx1 && y < cy1) {
                const double d = Hypotenuse(checked16(cx1 - x), checked16(cy1 - y));
                const double angle = std::atan(static_cast<double>(cy1 - y) / (cx1 - x)) + kA1;
                box.PSet(x, y, colourFor(angle, ratioOf(d - inner)));
            } else if (corners && x < cx1 && y > cy2) {
                const double d = Hypotenuse(checked16(cx1 - x), checked16(y - cy2));
                const double angle = std::atan(static_cast<double>(y - cy2) / (cx1 - x)) + kPI;
                box.PSet(x, y, colourFor(angle, ratioOf(d - inner)));
            } else if (corners && x > cx2 && y > cy2) {
                const double d = Hypotenuse(checked16(x - cx2), checked16(y - cy2));
                const double angle = std::atan(static_cast<double>(y - cy2) / (x - cx2)) + kA3;
                box.PSet(x, y, colourFor(angle, ratioOf(d - inner)));
            } else if (corners && x > cx2 && y < cy1) {
                const double d = Hypotenuse(checked16(x - cx2), checked16(cy1 - y));
                const double angle = std::atan(static_cast<double>(cy1 - y) / (x - cx2));
                box.PSet(x, y, colourFor(angle, ratioOf(d - inner)));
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
    return ring;
}

}  // namespace tarvina
