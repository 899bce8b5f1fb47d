#include "controls/position_slider/slider_blue.h"

#include <QPainter>
#include <cmath>
#include <limits>

#include "controls/position_slider/slider_bar_picture.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {

constexpr double kTwipsPerPixel = 15.0;
// Design size of a new slider: 5265 x 690 twips.
constexpr int kDesignWidth = 351;
constexpr int kDesignHeight = 46;

}  // namespace

SliderBlue::SliderBlue(QWidget* parent) : PictureWidget(parent) {
    setPicture(sliderBarPicture(devicePixelRatioF()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kDesignWidth, kDesignHeight);
}

SliderBlue::~SliderBlue() = default;

double SliderBlue::trackWidth() const { return width() * kTwipsPerPixel; }
double SliderBlue::trackHeight() const { return height() * kTwipsPerPixel; }

bool SliderBlue::dragging() const { return dragging_; }
int SliderBlue::barWidthTwips() const { return barWidth_; }

float SliderBlue::ValueH(float x) const {
    return static_cast<float>(100.0 * static_cast<double>(x) / trackWidth());
}

void SliderBlue::value(double position) {
    if (dragging_ || position == 0) return;
    const double w = position * trackWidth() / 100.0;
    // A width the bar cannot take (negative, not a number, beyond any screen) leaves it alone.
    if (!(w >= 0 && w <= std::numeric_limits<int>::max())) return;
    const int bar = static_cast<int>(roundHalfEven(w));
    // Twice a second the same share comes again: nothing to paint then.
    if (bar == barWidth_) return;
    barWidth_ = bar;
    update();
}

void SliderBlue::paint(QPainter& p, const QRect&) {
    p.fillRect(rect(), Qt::black);
    const Picture& bar = picture();
    if (bar && barWidth_ > 0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Wider than the track (over 100 per cent) is simply clipped at the edge.
        const double w = std::min(barWidth_ / kTwipsPerPixel, double(width()) + 1);
        const double srcW = bar->width() * (w * kTwipsPerPixel / barWidth_);
        p.drawImage(QRectF(0, 0, w, height()), *bar, QRectF(0, 0, srcW, bar->height()));
    }
}

}  // namespace tarvina
