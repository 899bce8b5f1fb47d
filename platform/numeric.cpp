#include "platform/numeric.h"

#include <cfenv>
#include <cmath>

namespace tarvina {

double roundHalfEven(double v) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even unless
    // someone changed it; compute explicitly so the result never depends on that.
    const double fl = std::floor(v);
    const double diff = v - fl;
    if (diff < 0.5) return fl;
    if (diff > 0.5) return fl + 1.0;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

int16_t toInt16(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0)) throw OverflowError("Overflow");
    return static_cast<int16_t>(r);
}

int32_t toInt32(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw OverflowError("Overflow");
    return static_cast<int32_t>(r);
}

int16_t checked16(int32_t v) {
    if (v < -32768 || v > 32767) throw OverflowError("Overflow");
    return static_cast<int16_t>(v);
}

double intFloor(double v) { return std::floor(v); }

}  // namespace tarvina
