// Layout of the thumbwheel: orientation and minimum sizes, the frame child, the window outline
// and the bevelled frame.
#include <QResizeEvent>
#include <algorithm>

#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {
// Sizes are kept in twips by the host form, 15 to a pixel.
constexpr double kTwipsPerPixel = 15.0;
}  // namespace

int32_t bvlWHEEL::shownFrameShape() const {
    // An unknown frame shape is drawn as the plain rectangle rather than leaving the face covered.
    return frameShape_ >= 0 && frameShape_ <= 3 ? frameShape_ : 0;
}

void bvlWHEEL::resizeEvent(QResizeEvent* event) {
    SurfaceWidget::resizeEvent(event);
    layoutControl();
}

void bvlWHEEL::layoutControl() {
    if (layoutBusy_ || terminating_) return;
    layoutBusy_ = true;

    int32_t W = toInt32(width() * kTwipsPerPixel / kTwipsPerPixel);
    int32_t H = toInt32(height() * kTwipsPerPixel / kTwipsPerPixel);
    const int32_t k = buttonShape_ < 0 ? 3 : 5;
    if (W < H) {
        orientation_ = 1;
        if (W < 16) W = 16;
        if (H < 16 * k) H = 16 * k;
        if (H < k * W) H = k * W;
    } else {
        orientation_ = 0;
        if (W < 16 * k) W = 16 * k;
        if (H < 16) H = 16;
        if (W < k * H) W = k * H;
    }
    resize(W, H);

    QRect frame(0, 0, W, H);
    if (hasButtons()) {
        frame = horizontal() ? QRect(H, 0, W - 2 * H, H) : QRect(0, W, W, H - 2 * W);
    }
    picFRAME_->setGeometry(frame);

    const int L = frame.x();
    const int T = frame.y();
    const int FW = frame.width();
    const int FH = frame.height();
    const int32_t t = std::min(W, H);
    switch (shownFrameShape()) {
        case 1:
            controlRegion_ = Region::ellipse(L, T, L + FW + 1, T + FH + 1);
            break;
        case 2: {
            const int32_t r = toInt32(t / 2.0);
            controlRegion_ = Region::roundRect(L, T, L + FW + 1, T + FH + 1, r, r);
            break;
        }
        case 3:
            controlRegion_ = Region::roundRect(L, T, L + FW + 1, T + FH + 1, t, t);
            break;
        default:
            controlRegion_ = Region::rect(L, T, L + FW, T + FH);
            break;
    }

    // The buttons are rebuilt with every layout, each within its end square.
    button1Region_.reset();
    button2Region_.reset();
    if (hasButtons()) {
        const int side = std::min(W, H);
        const QRect sq1(0, 0, side, side);
        const QRect sq2 =
            horizontal() ? QRect(W - side, 0, side, side) : QRect(0, H - side, side, side);
        auto outline = [this, side](const QRect& sq) {
            const int l = sq.x();
            const int tp = sq.y();
            switch (buttonShape_) {
                case 1:
                    return Region::ellipse(l, tp, l + side + 1, tp + side + 1);
                case 2: {
                    const int32_t r = toInt32(side / 2.0);
                    return Region::roundRect(l, tp, l + side + 1, tp + side + 1, r, r);
                }
                default:
                    return Region::rect(l, tp, l + side, tp + side);
            }
        };
        button1Region_ = outline(sq1);
        button2Region_ = outline(sq2);
        controlRegion_.combineOr(*button1Region_);
        controlRegion_.combineOr(*button2Region_);
    }
    setWindowRegion(this, &controlRegion_);

    DrawFrame();
    layoutBusy_ = false;
}

void bvlWHEEL::DrawFrame() {
    if (readingProperties_) return;
    if (bevelAutoAdjust_) bevelHeight_ = 0;  // asks for the automatic height
    frameRegion_ = SetShapeRegion(picFRAME_->surface(), bevelHeight_, backColour_,
                                  shownFrameShape(), 2, false, true);
    setWindowRegion(picFRAME_, frameRegion_ ? &*frameRegion_ : nullptr);
    picFRAME_->refresh();
    // What the face and the buttons leave uncovered inside the outline (the face is a pixel short
    // of a rectangular ring at the right and bottom) shows the frame's colour, not old drawing.
    surface().setBackColor(SysColour(backColour_));
    if (hasButtons()) DrawButtons();
    BuildWheelStrip();
}

void bvlWHEEL::SetButtonShape(int32_t v) {
    layoutBusy_ = true;
    const int SW = width();
    const int SH = height();
    // The frame keeps its size: the control grows or shrinks by the two end squares.
    if (v >= 0 && buttonShape_ < 0) {
        if (horizontal()) {
            resize(SW + 2 * SH, SH);
        } else {
            resize(SW, SH + 2 * SW);
        }
    }
    if (v < 0 && buttonShape_ >= 0) {
        if (horizontal()) {
            resize(SW - 2 * SH, SH);
        } else {
            resize(SW, SH - 2 * SW);
        }
    }
    layoutBusy_ = false;
    buttonShape_ = v;
    reportChanged(QStringLiteral("ButtonShape"));
    layoutControl();
}

void bvlWHEEL::SetOrientation(int32_t v) {
    orientation_ = v;
    reportChanged(QStringLiteral("Orientation"));
    layoutBusy_ = true;
    // Keep the sense of the wheel: rightwards becomes upwards, leftwards downwards, and back.
    if (v != 0) {
        if (height() < width()) resize(height(), width());
        if (incrementDirection_ == 1) {
            incrementDirection_ = 3;
        } else if (incrementDirection_ == 0) {
            incrementDirection_ = 2;
        }
    } else {
        if (width() < height()) resize(height(), width());
        if (incrementDirection_ == 3) {
            incrementDirection_ = 1;
        } else if (incrementDirection_ == 2) {
            incrementDirection_ = 0;
        }
    }
    layoutBusy_ = false;
    layoutControl();
}

void bvlWHEEL::SetFrameShape(int32_t v) {
    frameShape_ = v;
    reportChanged(QStringLiteral("FrameShape"));
    layoutControl();
}

}  // namespace tarvina
