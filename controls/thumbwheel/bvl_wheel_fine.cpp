// The wheel face on a dense screen, drawn in the screen's own pixels. Everything the wheel works
// out stays in logical pixels: the notch count, the phases, the notch positions projected onto
// the face. Only the last step differs: the cylinder's shading is taken at each device pixel's
// place along the face, and each notch lands on the device pixel its projection falls on, one
// logical pixel wide, instead of on the logical pixel that contains it. At a ratio of 1 this is
// the logical strip exactly, and it is not built at all.
#include <algorithm>
#include <cmath>

#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {
constexpr double kP = 3.14159265358979;
}  // namespace

void bvlWHEEL::buildFineStrip() {
    fineStrip_ = Surface();
    if (!drawsFinely()) return;
    const QRect face = faceRect();
    const int length = horizontal() ? face.width() : face.height();
    if (length <= 0) return;
    const QRect device = toDevice(face);
    const int along = horizontal() ? device.width() : device.height();
    if (along <= 0) return;
    fineStrip_ = horizontal() ? Surface(along, 27) : Surface(27, along);

    const int n = length - 1;
    const double scale = static_cast<double>(along) / length;  // device pixels per logical one
    const int width = std::max(1, static_cast<int>(std::lround(scale)));
    const double arc = (2.0 / 3.0) * kP;
    const double start = (kP - arc) / 2.0;
    const int N = n < 49 ? 7 : static_cast<int>(std::floor(n / 7.0)) + 1;
    const int m = static_cast<int>(std::floor(n / 2.0));
    const bool notches = !hideNotches_ && n >= 2;

    std::vector<int16_t> cylinder(static_cast<size_t>(along));
    std::vector<int16_t> luminance(static_cast<size_t>(along));
    const int32_t colours[3] = {backColour_, wheelElapsed_, wheelRemain_};
    for (int set = 0; set < 3; ++set) {
        const HLSColour base = RGBToHLS(SysColour(colours[set]));
        for (int d = 0; d < along; ++d) {
            // The logical place of the device pixel's centre along the face.
            const double u = std::clamp((d + 0.5) / scale - 0.5, 0.0, static_cast<double>(n));
            double ratio = 0.0;
            double angle = kA1;
            if (m > 0) {
                ratio = std::abs(m - u) / m;
                if (u > m) angle = kA3;
            }
            int32_t mode = 2;
            cylinder[static_cast<size_t>(d)] =
                ShadeColour(base.Luminance, angle, ratio, mode, false, false);
        }
        for (int p = 0; p <= 8; ++p) {
            luminance = cylinder;
            auto apply = [&](int from, auto shade) {
                for (int k = 0; k < width; ++k) {
                    const int i = ((from + k) % along + along) % along;  // wraps like the ends
                    int16_t& l = luminance[static_cast<size_t>(i)];
                    l = shade(l);
                }
            };
            if (notches) {
                for (int j = 1; j <= N; ++j) {
                    const double theta = p * arc / N / 9.0 + start + (j - 1) * arc / N;
                    const double x =
                        (std::cos(start) + std::cos(theta)) / (2.0 * std::cos(start)) * n;
                    const int at = static_cast<int>(std::floor(x * scale));
                    apply(at - width, [](int16_t l) { return toInt16(l - l * 0.4); });
                    apply(at, [](int16_t l) { return toInt16(l - l * 0.9); });
                    apply(at + width, [](int16_t l) { return toInt16((240 - l) * 0.8 + l); });
                }
            }
            const int line = set * 9 + 8 - p;
            QImage& img = fineStrip_.image();
            for (int d = 0; d < along; ++d) {
                HLSColour rec = base;
                rec.Luminance = luminance[static_cast<size_t>(d)];
                const QRgb rgb = toQRgb(HLSToRGB(rec));
                if (horizontal()) {
                    reinterpret_cast<QRgb*>(img.scanLine(line))[d] = rgb;
                } else {
                    reinterpret_cast<QRgb*>(img.scanLine(d))[line] = rgb;
                }
            }
        }
    }
}

void bvlWHEEL::paintFineFace(int first, int second, int part1) {
    if (!drawsFinely() || fineStrip_.size().isEmpty()) return;
    const QRect face = faceRect();
    const QRect device = toDevice(face);
    Surface& out = fineSurface();
    if (horizontal()) {
        const int split = toDevice(QRect(face.x(), face.y(), part1, 1)).width();
        const int p1 = part1 > 0 ? std::clamp(split, 0, device.width()) : 0;
        const int p2 = device.width() - p1;
        if (p1 > 0) {
            out.stretchFrom(fineStrip_, QRect(0, first + wheelPhase_, p1, 1),
                            QRect(device.x(), device.y(), p1, device.height()));
        }
        if (p2 > 0) {
            out.stretchFrom(fineStrip_, QRect(p1, second + wheelPhase_, p2, 1),
                            QRect(device.x() + p1, device.y(), p2, device.height()));
        }
    } else {
        const int split = toDevice(QRect(face.x(), face.y(), 1, part1)).height();
        const int p1 = part1 > 0 ? std::clamp(split, 0, device.height()) : 0;
        const int p2 = device.height() - p1;
        if (p1 > 0) {
            out.stretchFrom(fineStrip_, QRect(first + wheelPhase_, 0, 1, p1),
                            QRect(device.x(), device.y(), device.width(), p1));
        }
        if (p2 > 0) {
            out.stretchFrom(fineStrip_, QRect(second + wheelPhase_, p1, 1, p2),
                            QRect(device.x(), device.y() + p1, device.width(), p2));
        }
    }
}

}  // namespace tarvina
