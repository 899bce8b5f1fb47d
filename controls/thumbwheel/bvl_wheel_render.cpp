// Painting of the wheel face: every face line pre-rendered once into the strip, then each phase
// step stretches one or two strip lines across the face. Also the arrow buttons.
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {
// This literal, not full-precision pi, shapes the notch positions.
constexpr double kP = 3.14159265358979;
}  // namespace

QRect bvlWHEEL::faceRect() const {
    const QRect frame = picFRAME_->geometry();
    const int B = bevelHeight_;
    const int w = frame.width() - 2 * B;
    const int h = frame.height() - 2 * B;
    // A bevel as wide as the frame or wider leaves no face; a negative one cannot push the face
    // beyond the frame. Either way the rectangle stays within the frame, so it always fits.
    if (w <= 0 || h <= 0) return QRect(frame.topLeft(), QSize(0, 0));
    return QRect(B + frame.x(), B + frame.y(), w, h).intersected(frame);
}

void bvlWHEEL::BuildWheelStrip() {
    const QRect face = faceRect();
    const int length = horizontal() ? face.width() : face.height();
    if (horizontal()) {
        picWHEEL_->setGeometry(face.x(), face.y(), length, 27);
    } else {
        picWHEEL_->setGeometry(face.x(), face.y(), 27, length);
    }
    Surface& strip = picWHEEL_->surface();
    if (length == 0) {  // a bevel so wide that no face is left
        PaintWheel();
        return;
    }
    const int n = length - 1;

    const double arc = (2.0 / 3.0) * kP;  // the visible part of the circumference
    const double start = (kP - arc) / 2.0;
    const int N = n < 49 ? 7 : static_cast<int>(std::floor(n / 7.0)) + 1;
    const int m = static_cast<int>(std::floor(n / 2.0));
    // Faces shorter than 3 pixels have no middle to shade towards and no room for notches: they
    // show the plain colour.
    const bool notches = !hideNotches_ && n >= 2;

    shading_.resize(static_cast<size_t>(n) + 1);
    cylinder_.resize(static_cast<size_t>(n) + 1);
    const int32_t colours[3] = {backColour_, wheelElapsed_, wheelRemain_};
    for (int set = 0; set < 3; ++set) {
        const int s = set * 9;
        // The cylinder shading depends only on the colour set, not on the phase.
        const HLSColour base = RGBToHLS(SysColour(colours[set]));
        for (int i = 0; i <= n; ++i) {
            double ratio = 0.0;
            double angle = kA1;
            if (m > 0) {
                if (i <= m) {
                    ratio = static_cast<double>(m - i) / m;
                } else {
                    ratio = static_cast<double>(i - m) / m;
                    angle = kA3;
                }
            }
            int32_t mode = 2;
            cylinder_[static_cast<size_t>(i)] =
                ShadeColour(base.Luminance, angle, ratio, mode, false, false);
        }
        for (int p = 0; p <= 8; ++p) {
            for (int i = 0; i <= n; ++i) {
                HLSColour& rec = shading_[static_cast<size_t>(i)];
                rec = base;
                rec.Luminance = cylinder_[static_cast<size_t>(i)];
            }
            if (notches) {
                for (int j = 1; j <= N; ++j) {
                    const double theta = p * arc / N / 9.0 + start + (j - 1) * arc / N;
                    const int pos = checked16(static_cast<int32_t>(std::floor(
                        (std::cos(start) + std::cos(theta)) / (2.0 * std::cos(start)) * n)));
                    int before = pos - 1;
                    int after = pos + 1;
                    if (pos == 0) {
                        before = n;
                        after = 1;
                    } else if (pos == n) {
                        before = n - 1;
                        after = 0;
                    }
                    // Shadow before the notch, the notch nearly black, a bright edge after it.
                    int16_t& lb = shading_[static_cast<size_t>(before)].Luminance;
                    lb = toInt16(lb - lb * 0.4);
                    int16_t& lp = shading_[static_cast<size_t>(pos)].Luminance;
                    lp = toInt16(lp - lp * 0.9);
                    int16_t& la = shading_[static_cast<size_t>(after)].Luminance;
                    la = toInt16((240 - la) * 0.8 + la);
                }
            }
            const int line = s + 8 - p;
            QImage& img = strip.image();
            if (horizontal()) {
                QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(line));
                for (int i = 0; i <= n; ++i) {
                    row[i] = toQRgb(HLSToRGB(shading_[static_cast<size_t>(i)]));
                }
            } else {
                for (int i = 0; i <= n; ++i) {
                    reinterpret_cast<QRgb*>(img.scanLine(i))[line] =
                        toQRgb(HLSToRGB(shading_[static_cast<size_t>(i)]));
                }
            }
        }
    }
    buildFineStrip();
    PaintWheel();
}

double bvlWHEEL::elapsedFraction() const {
    if (max_ == min_) return 0.0;
    // Inconsistent stored settings may put Value outside the range; the face still stays whole.
    const double f = static_cast<double>(value_ - min_) / (max_ - min_);
    return std::clamp(f, 0.0, 1.0);
}

void bvlWHEEL::PaintWheel() {
    if (wheelPhase_ < 0 || wheelPhase_ > 8) return;
    const QRect face = faceRect();
    const int fx = face.x();
    const int fy = face.y();
    const int fw = face.width();
    const int fh = face.height();
    if (fw <= 0 || fh <= 0) return;

    const bool twoColour = (biColourUsage_ == 1 && dragging_) ||
                           (biColourUsage_ == 2 && hasFocus_) || biColourUsage_ == 3;
    int first = 0;
    int second = 0;
    double g = 0.0;
    if (twoColour) {
        const double f = elapsedFraction();
        if (incrementDirection_ == 1 || incrementDirection_ == 2) {
            first = 18;
            second = 9;
            g = 1.0 - f;
        } else {
            first = 9;
            second = 18;
            g = f;
        }
    }
    const int len = horizontal() ? fw : fh;
    const int part1 = checked16(static_cast<int32_t>(std::floor(len * g)));
    const int part2 = len - part1;
    const Surface& strip = picWHEEL_->surface();
    Surface& out = surface();
    if (horizontal()) {
        if (part1 > 0) {
            out.stretchFrom(strip, QRect(0, first + wheelPhase_, part1, 1),
                            QRect(fx, fy, part1, fh));
        }
        if (part2 > 0) {
            out.stretchFrom(strip, QRect(part1, second + wheelPhase_, part2, 1),
                            QRect(fx + part1, fy, part2, fh));
        }
    } else {
        if (part1 > 0) {
            out.stretchFrom(strip, QRect(first + wheelPhase_, 0, 1, part1),
                            QRect(fx, fy, fw, part1));
        }
        if (part2 > 0) {
            out.stretchFrom(strip, QRect(second + wheelPhase_, part1, 1, part2),
                            QRect(fx, fy + part1, fw, part2));
        }
    }
    paintFineFace(first, second, part1);
    refresh();
}

void bvlWHEEL::DrawButtons() {
    if (!hasButtons() || !button1Region_ || !button2Region_) {
        PaintWheel();
        return;
    }
    const int W = width();
    const int H = height();
    const int side = std::min(W, H);
    const QRect squares[2] = {QRect(0, 0, side, side), horizontal()
                                                           ? QRect(W - side, 0, side, side)
                                                           : QRect(0, H - side, side, side)};
    const int32_t states[2] = {button1State_, button2State_};
    const int32_t outline = buttonShape_ >= 0 && buttonShape_ <= 2 ? buttonShape_ : 0;
    Surface& out = surface();
    for (int b = 0; b < 2; ++b) {
        const QRect& sq = squares[b];
        const bool pressed = (states[b] & 1) != 0;
        const bool hover = (states[b] & 2) != 0;
        // A raised button of the frame's colour, sunk while it is held down.
        Surface button(side, side);
        int16_t bevel = 0;
        SetShapeRegion(button, bevel, backColour_, outline, 2, pressed, false);
        out.stretchFrom(button, QRect(0, 0, side, side), sq);

        // The arrow head points away from the wheel, towards the end it stands for.
        const double a = std::max(2.0, side / 5.0);
        const QPointF c = QRectF(sq).center() + (pressed ? QPointF(1, 1) : QPointF(0, 0));
        QPolygonF head;
        if (horizontal()) {
            const double dir = b == 0 ? -1.0 : 1.0;
            head << QPointF(c.x() + dir * a, c.y()) << QPointF(c.x() - dir * a * 0.6, c.y() - a)
                 << QPointF(c.x() - dir * a * 0.6, c.y() + a);
        } else {
            const double dir = b == 0 ? -1.0 : 1.0;
            head << QPointF(c.x(), c.y() + dir * a) << QPointF(c.x() - a, c.y() - dir * a * 0.6)
                 << QPointF(c.x() + a, c.y() - dir * a * 0.6);
        }
        const QColor colour = QColor(toQRgb(SysColour(hover ? arrowHover_ : arrowColour_)));
        if (drawsFinely()) {  // the button in the screen's pixels, its arrow head smooth
            fineSurface();
            refineFrom(sq);
            QPainter fine(&fineSurface().image());
            fine.setRenderHint(QPainter::Antialiasing);
            fine.setPen(colour);
            fine.setBrush(colour);
            fine.drawPolygon(head);
        }
        QPainter painter(&out.image());
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawPolygon(head);
    }
    PaintWheel();
}

}  // namespace tarvina
