/*
 * Converts packed colours, red in the low byte, to hue, saturation and luminance and back, and
 * adds small helpers for system colours, the cursor and distances. RGBToHLS and HLSToRGB are near
 * inverses: both work in doubles and round at set points, so a colour may return slightly changed.
 * HLSToRGB calls HueToRGB once per channel, with the hue shifted by a third of the circle.
 */
#include <cmath>

#include "controls/shape_colour/mdl_shpclr.h"
#include "platform/cursor.h"
#include "platform/numeric.h"
#include "platform/sys_colours.h"

namespace tarvina {

int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }
int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }

HLSColour RGBToHLS(int32_t colour) {
    const auto R = static_cast<int16_t>(colour & 0xFF);
    const auto G = static_cast<int16_t>((colour >> 8) & 0xFF);
    const auto B = static_cast<int16_t>((colour >> 16) & 0xFF);
    const int16_t cMax = MaxInt(MaxInt(R, G), B);
    const int16_t cMin = MinInt(MinInt(R, G), B);
    const int16_t sum = checked16(cMax + cMin);
    const int16_t delta = checked16(cMax - cMin);
    // The 255 adds half a step before rounding: white gives 240.5, which rounds to even, 240.
    const double L = (sum * 240.0 + 255.0) / 510.0;
    double S = 0.0;
    double H = 160.0;
    // Greys keep hue 160 and saturation 0; the test also keeps the divisors below from being zero.
    if (cMax != cMin) {
        S = L <= 120.0 ? (delta * 240.0 + 0.5) / sum : (delta * 240.0 + 0.5) / (510.0 - sum);
        const double Rd = ((cMax - R) * 40.0 + 0.5) / delta;
        const double Gd = ((cMax - G) * 40.0 + 0.5) / delta;
        const double Bd = ((cMax - B) * 40.0 + 0.5) / delta;
        if (R == cMax) {
            H = Bd - Gd;
        } else if (G == cMax) {
            H = 80.0 + Rd - Bd;
        } else {
            H = 160.0 + Gd - Rd;
        }
        // Negative when red leads and blue exceeds green: magenta gives -40, so 200.
        if (H < 0.0) H += 240.0;
    }
    return HLSColour{toInt16(H), toInt16(S), toInt16(L)};
}

int32_t HueToRGB(int16_t p, int16_t q, int32_t& hue) {
    if (hue < 0) {
        hue += 240;
    } else if (hue > 240) {
        hue -= 240;
    }
    // Rises from p to q up to 40, holds q to 120, falls back to p at 160.
    if (hue < 40) return toInt32((static_cast<double>(q - p) * hue + 20.0) / 40.0 + p);
    if (hue < 120) return q;
    if (hue < 160) return toInt32((static_cast<double>(160 - hue) * (q - p) + 20.0) / 40.0 + p);
    return p;
}

int32_t HLSToRGB(const HLSColour& hls) {
    const int16_t H = hls.Hue;
    const int16_t S = hls.Saturation;
    const int16_t L = hls.Luminance;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    if (S == 0) {
        red = green = blue = toInt32(L * 255.0 / 240.0);
    } else {
        // q is the highest channel level and p the lowest. Pure red (hue 0, saturation 240,
        // luminance 120) gives q 240 and p 0.
        const int16_t q =
            toInt16(L <= 120 ? (L * (240.0 + S) + 120.0) / 240.0
                             : (L + S) - (static_cast<double>(L) * S + 120.0) / 240.0);
        const int16_t p = checked16(2 * L - q);
        int32_t hue = H + 80;
        red = toInt32((HueToRGB(p, q, hue) * 255.0 + 120.0) / 240.0);
        // Set afresh for each channel, because HueToRGB may have wrapped the variable.
        hue = H;
        green = toInt32((HueToRGB(p, q, hue) * 255.0 + 120.0) / 240.0);
        hue = H - 80;
        blue = toInt32((HueToRGB(p, q, hue) * 255.0 + 120.0) / 240.0);
    }
    // A full channel computes to 256.
    if (red > 255) red = 255;
    if (green > 255) green = 255;
    if (blue > 255) blue = 255;
    // Channels out of range (from an HLS value outside 0..240) fail like any overflow.
    return toInt32(red + 256.0 * green + 65536.0 * blue);
}

int32_t SysColour(int32_t colour) {
    if (colour < 0) return sysColour(colour & 0xFFFFFF);
    return colour;
}

bool CursorOverWindow(const QWidget* hWnd) { return cursorOverWidget(hWnd); }

double Hypotenuse(int16_t x, int16_t y) {
    // Summed as doubles: two arguments of -32768 make 2^31, too big for a 32-bit int.
    return std::pow(static_cast<double>(x) * x + static_cast<double>(y) * y, 0.5);
}

}  // namespace tarvina
