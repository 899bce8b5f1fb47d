/*
 * Feeds arbitrary bytes to the colour and shading routines and aborts the process when a result
 * leaves its permitted range. One Reader cuts the input into parameters in a fixed order, and the
 * checks then run one after another on those values. Only the conversion of a masked 24-bit colour
 * and back runs outside mayOverflow, so an OverflowError there leaves the function, while the
 * later calls may overflow without ending the run.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/shape_colour/mdl_shpclr.h"
#include "fuzz_checks.h"
#include "platform/numeric.h"

namespace tarvina::fuzz {

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "colour property broken: %s\n", what);
    std::abort();
}

// Takes the next bytes of the input as a value; zeros once the input is used up.
struct Reader {
    const uint8_t* data;
    size_t size;
    template <typename T>
    T next() {
        T value{};
        // A short tail fills only the first bytes of the value: with 3 bytes left an int32_t takes
        // those 3, its last byte stays zero, and later reads return 0.
        const size_t n = std::min(sizeof(T), size);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

bool inScale(const HLSColour& c) {
    return c.Hue >= 0 && c.Hue <= 240 && c.Saturation >= 0 && c.Saturation <= 240 &&
           c.Luminance >= 0 && c.Luminance <= 240;
}

template <typename F>
void mayOverflow(F&& call) {
    try {
        call();
    } catch (const OverflowError&) {
        // A value that does not fit 16 or 32 bits: the one failure these routines have.
    }
}

}  // namespace

void checkShapeColour(const uint8_t* data, size_t size) {
    Reader in{data, size};
    const int32_t colour = in.next<int32_t>();
    // Braces evaluate their items left to right, so the three reads take their bytes in a fixed
    // order.
    HLSColour hls{in.next<int16_t>(), in.next<int16_t>(), in.next<int16_t>()};
    const double angle = in.next<double>();
    double ratio = in.next<double>();
    int32_t mode = in.next<int8_t>();
    const bool invert = in.next<uint8_t>() & 1;
    const bool ridge = in.next<uint8_t>() & 1;
    const int16_t luminance = in.next<int16_t>();
    const int width = 1 + in.next<uint8_t>() % 96;
    const int height = 1 + in.next<uint8_t>() % 96;
    int16_t bevel = static_cast<int16_t>(in.next<int8_t>());
    // The remainder keeps the sign of the byte, so shapes from -5 to 5 are tried: -128 gives -2.
    const int32_t shape = in.next<int8_t>() % 6;

    const int32_t rgb = colour & 0xFFFFFF;
    const HLSColour h = RGBToHLS(rgb);
    if (!inScale(h)) broken("RGBToHLS out of 0..240");
    const int32_t back = HLSToRGB(h);
    if (back < 0 || back > 0xFFFFFF) broken("HLSToRGB of a converted colour out of range");

    mayOverflow([&] {
        const int32_t any = HLSToRGB(hls);
        if (inScale(hls) && (any < 0 || any > 0xFFFFFF)) broken("HLSToRGB out of range");
    });
    mayOverflow([&] {
        int32_t hue = hls.Hue;
        HueToRGB(hls.Saturation, hls.Luminance, hue);
    });
    mayOverflow([&] { (void)Hypotenuse(hls.Hue, hls.Saturation); });
    mayOverflow([&] {
        // The call may change ratio, so its old value is kept: NaN or infinity on entry is exempt
        // from the clamping check.
        const double before = ratio;
        const int16_t shade = ShadeColour(luminance, angle, ratio, mode, invert, ridge);
        if (std::isfinite(before) && (ratio < 0.0 || ratio > 1.0)) broken("ratio not clamped");
        // The profile is defined for angles once round the circle.
        const bool normal = luminance >= 0 && luminance <= 240 && angle >= 0.0 && angle <= kA4 &&
                            std::isfinite(before);
        if (normal && (shade < 0 || shade > 240)) broken("shade out of 0..240");
    });
    mayOverflow([&] {
        Surface box(width, height);
        int16_t b = bevel;
        (void)SetShapeRegion(box, b, colour, shape, mode, invert, ridge);
    });
}

}  // namespace tarvina::fuzz
