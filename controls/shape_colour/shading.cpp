/*
 * Turns the direction of a bevel pixel and its relative distance across the bevel into a
 * luminance. The distance becomes a blend factor f, and the angle picks the light or dark level
 * that f blends the base towards. ratio and shadingMode are written back, so a caller that reuses
 * its variables carries the changed values into the next call.
 */
#include <cmath>

#include "controls/shape_colour/mdl_shpclr.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {
// Half a circle further round, staying within 0..A4.
double turned(double a) { return a < kPI ? a + kPI : a - kPI; }
}  // namespace

int16_t ShadeColour(const int16_t& baseLuminance, const double& angle, double& ratio,
                    int32_t& shadingMode, const bool& invert, const bool& ridge) {
    if (ratio > 1.0) ratio = 1.0;
    if (ratio < 0.0) ratio = 0.0;
    double a = angle;
    if (ridge) {
        // A ridge folds the width in two: 0.75 and 0.25 both become 0.5, but the lower half takes
        // the opposite angle, which swaps its light and dark sides.
        if (ratio > 0.5) {
            ratio = (1.0 - ratio) * 2.0;
            shadingMode = 1;
        } else {
            ratio = ratio * 2.0;
            a = turned(a);
        }
    }
    const int32_t m = shadingMode;
    double f = ratio;
    if ((m == 1 && invert) || (m == 2 && !invert)) {
        f = std::sin(ratio * kPI / 2.0);
    } else if ((m == 1 && !invert) || (m == 2 && invert)) {
        f = std::cos(ratio * kPI / 2.0);
    }
    if (invert) a = turned(a);

    const double pi6 = kPI / 6.0;
    const double pi3 = kPI / 3.0;
    const double L = baseLuminance;
    const double D = L - (L - 40.0) * f;
    const double B = (220.0 - L) * f + L;
    double raw = 0.0;
    if (a == 0.0 || a == kA4) {
        raw = D;
    } else if (a < kA1) {
        raw = (B - D) * (a / kA1) + D;
    } else if (a == kA1) {
        raw = (220.0 - L) * f + L;
    } else if (a < pi6 + kA1) {
        // s climbs from 0 to 20 here, so at f = 1 the highlight rises from 220 to 240 without a
        // jump.
        const double s = (a - kA1) * 20.0 / pi6;
        raw = L + (s + 220.0 - L) * f;
    } else if (a <= pi3 + kA1) {
        raw = (240.0 - L) * f + L;
    } else if (a < kPI) {
        const double s = 20.0 - (a - kA1 - pi3) * 20.0 / pi6;
        raw = (s + 220.0 - L) * f + L;
    } else if (a == kPI) {
        raw = (220.0 - L) * f + L;
    } else if (a < kA3) {
        raw = (a - kPI) / kA1 * (D - B) + B;
    } else if (a == kA3) {
        raw = D;
    } else if (a < pi6 + kA3) {
        const double s = (a - kPI - kA1) * 40.0 / pi6;
        raw = L - (L + s - 40.0) * f;
    } else if (a <= pi3 + kA3) {
        raw = L - L * f;
    } else if (a < kA4) {
        const double s = 40.0 - (a - kPI - kA1 - pi3) * 40.0 / pi6;
        raw = L - (L + s - 40.0) * f;
    } else {
        raw = 0.0;  // beyond the profile
    }
    return toInt16(raw);
}

}  // namespace tarvina
