#pragma once
// Colour conversion, system colours, shading and shaped bevel regions (mdlSHPCLR).
//
// Stateless routines used by the thumbwheel. The arithmetic is kept exactly as the program's
// painting expects it (constants, rounding terms, 16-bit conversions that round half to even and
// fail with OverflowError), because the painted pixels depend on every step of it.

#include <cstdint>
#include <optional>

#include "platform/region.h"
#include "platform/surface.h"

class QWidget;

namespace tarvina {

// The angles of the shading profile. They are not pi / 2 and 2 pi: the bevels are painted with
// exactly these values.
inline constexpr double kA1 = 1.5757963267949;
inline constexpr double kPI = 3.14159265358979;
inline constexpr double kA3 = 4.7173889803846905;
inline constexpr double kA4 = 6.28318520717959;

// Hue, saturation and luminance on a 0..240 scale. Kept as three 16-bit integers in this order,
// so records can be copied and stored in arrays as 6-byte blocks.
struct HLSColour {
    int16_t Hue = 0;
    int16_t Saturation = 0;
    int16_t Luminance = 0;
    friend bool operator==(const HLSColour&, const HLSColour&) = default;
};
static_assert(sizeof(HLSColour) == 6);

int16_t MaxInt(int16_t a, int16_t b);
int16_t MinInt(int16_t a, int16_t b);

HLSColour RGBToHLS(int32_t colour);
int32_t HLSToRGB(const HLSColour& hls);
// One channel of HLSToRGB on the 0..240 scale. The hue is wrapped in place (one step of 240).
int32_t HueToRGB(int16_t p, int16_t q, int32_t& hue);

// A negative colour is a system-colour code: its low 24 bits index the desktop's colours.
// Any other colour is returned unchanged.
int32_t SysColour(int32_t colour);

// True only when the widget directly under the cursor is this one (a child does not count).
bool CursorOverWindow(const QWidget* hWnd);

double Hypotenuse(int16_t x, int16_t y);

// The luminance of one point of a bevel or of the wheel face. `ratio` is clamped (and, with
// ridge, folded) in the caller's variable; with ridge and a ratio above 0.5 the caller's
// `shadingMode` becomes 1 and stays so.
int16_t ShadeColour(const int16_t& baseLuminance, const double& angle, double& ratio,
                    int32_t& shadingMode, const bool& invert, const bool& ridge);

// Turns the box into a shaped, bevelled frame: sets its background to SysColour(backColour),
// paints the bevel ring shaded and lit from the upper left, and returns the ring. Shapes: 0
// rectangle, 1 ellipse, 2 rounded rectangle, 3 rounded rectangle with fully rounded ends. A bevel
// of 0 asks for the automatic width, which is stored back. An unknown shape gives no region
// and leaves the box in its background colour.
std::optional<Region> SetShapeRegion(Surface& box, int16_t& bevel, int32_t backColour,
                                     int32_t shape, int32_t shadingMode, bool invert, bool ridge);

}  // namespace tarvina
