// Pressing and dragging on the track. Positions are in twips; the live band keeps a drag from
// running off the bar's ends and edges: vertically 10 twips from the top to 30 from the bottom,
// horizontally 20 from the left to 30 from the right (50 while moving, where the drag pauses).
#include <QMouseEvent>

#include "controls/position_slider/slider_blue.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {

constexpr double kTwipsPerPixel = 15.0;

struct Twips {
    float x;
    float y;
};

Twips twips(const QMouseEvent* event) {
    return {static_cast<float>(event->position().x() * kTwipsPerPixel),
            static_cast<float>(event->position().y() * kTwipsPerPixel)};
}

bool inLiveWidth(float x, double controlWidth) { return x > 20 && x < controlWidth - 30; }

}  // namespace

bool SliderBlue::inBand(float y) const { return y > 10 && y < trackHeight() - 30; }

void SliderBlue::moveBar(float x) {
    barWidth_ = static_cast<int>(roundHalfEven(x));
    update();
}

void SliderBlue::report(float x) {
    int32_t pos = 0;
    try {
        pos = toInt32(ValueH(x));
    } catch (const OverflowError&) {
        return;  // a track without width has no position to report
    }
    if (ValueChanged) ValueChanged(pos);
}

void SliderBlue::pointer(Pointer kind, QMouseEvent* event) {
    event->accept();
    const Twips at = twips(event);
    switch (kind) {
        case Pointer::Press:
            if (event->button() == Qt::LeftButton) press(at.x);
            break;
        case Pointer::Move:
            drag(at.x, at.y);
            break;
        case Pointer::Release:
            release(at.x, at.y);
            break;
        case Pointer::DoubleClick:
            // The second press of a double-click reaches the track as a double-click, not as a
            // press: it starts no drag, so neither it nor its release reports a position.
            break;
    }
}

void SliderBlue::press(float x) {
    dragging_ = true;
    moveBar(x);
    report(x);
}

void SliderBlue::drag(float x, float y) {
    if (!dragging_) return;
    if (x > trackWidth() - 50) return;  // near the right end: the drag waits
    if (!inBand(y)) {
        dragging_ = false;
        return;
    }
    report(x);
    if (inLiveWidth(x, width() * kTwipsPerPixel)) {
        moveBar(x);
        report(x);
    } else {
        dragging_ = false;
    }
}

void SliderBlue::release(float x, float y) {
    if (!dragging_) return;
    dragging_ = false;
    if (!inBand(y) || !inLiveWidth(x, width() * kTwipsPerPixel)) return;
    moveBar(x);
    report(x);
}

}  // namespace tarvina
