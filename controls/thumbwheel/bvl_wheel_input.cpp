// Mouse, focus and the auto-spin timer of the thumbwheel.
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/numeric.h"

namespace tarvina {

namespace {
int16_t pixelSteps(double delta) {
    // Rounding is downwards, so 0.4 gives 0 but -0.4 gives -1. The clamp must come before the
    // cast, because converting an out-of-range double to int16_t is undefined.
    const double steps = std::floor(delta);
    return static_cast<int16_t>(std::clamp(steps, double{std::numeric_limits<int16_t>::min()},
                                           double{std::numeric_limits<int16_t>::max()}));
}
}  // namespace

bool bvlWHEEL::inButton1(int x, int y) const {
    return button1Region_ && button1Region_->contains(x, y);
}

bool bvlWHEEL::inButton2(int x, int y) const {
    return button2Region_ && button2Region_->contains(x, y);
}

void bvlWHEEL::repaintAfterInput(int32_t old1, int32_t old2) {
    if (hasButtons() && (old1 != button1State_ || old2 != button2State_)) {
        DrawButtons();  // ends by painting the face
    } else {
        PaintWheel();
    }
}

void bvlWHEEL::pointer(Pointer kind, QMouseEvent* event) {
    if ((allowedInput_ & 1) == 0) return;
    // The handlers only change state; the looks saved here tell repaintAfterInput whether the
    // buttons need drawing as well as the face.
    const int32_t old1 = button1State_;
    const int32_t old2 = button2State_;
    switch (kind) {
        case Pointer::Press:
        case Pointer::DoubleClick:  // the second press of a double-click is a press to the wheel
            pressAt(event->position());
            break;
        case Pointer::Move:
            dragTo(event->position());
            break;
        case Pointer::Release:
            releaseAt(event->position());
            break;
    }
    repaintAfterInput(old1, old2);
}

void bvlWHEEL::pressAt(QPointF pos) {
    lastX_ = toInt32(pos.x());
    lastY_ = toInt32(pos.y());
    if (inButton1(lastX_, lastY_)) {
        // 3 is pressed plus cursor over. A press on a button leaves dragging_ unset, so later
        // moves do not turn the wheel by pixels.
        button1State_ = 3;
    } else if (inButton2(lastX_, lastY_)) {
        button2State_ = 3;
    } else {
        dragging_ = true;
    }
}

void bvlWHEEL::dragTo(QPointF pos) {
    const double x = pos.x();
    const double y = pos.y();
    if (dragging_) {
        // Must run before lastX_ and lastY_ are updated, as the step is the distance from the
        // previous position along the wheel's axis.
        StepWheel(horizontal() ? pixelSteps(x - lastX_) : pixelSteps(y - lastY_));
    }
    lastX_ = toInt32(x);
    lastY_ = toInt32(y);
    if (inButton1(lastX_, lastY_)) {
        // Only the cursor bit changes, so a held button that the pointer leaves keeps its pressed
        // bit and spins again when the pointer returns.
        button2State_ &= ~2;
        button1State_ |= 2;
        tmrWHEEL_->start();
    } else if (inButton2(lastX_, lastY_)) {
        button1State_ &= ~2;
        button2State_ |= 2;
        tmrWHEEL_->start();
    } else {
        button1State_ &= ~2;
        button2State_ &= ~2;
    }
}

void bvlWHEEL::releaseAt(QPointF pos) {
    tmrWHEEL_->stop();
    dragging_ = false;
    const int32_t x = toInt32(pos.x());
    const int32_t y = toInt32(pos.y());
    if (inButton1(x, y)) {
        // Releasing drops the pressed bit of both buttons; the one under the pointer keeps its
        // hover look.
        button1State_ = 2;
        button2State_ = 0;
    } else {
        button1State_ = 0;
        button2State_ = inButton2(x, y) ? 2 : 0;
    }
}

void bvlWHEEL::tmrWHEEL_Timer() {
    const int32_t old1 = button1State_;
    const int32_t old2 = button2State_;
    // The timer also runs while a button is merely hovered over, and this check clears the hover
    // look once the cursor has left the control. A later move over a button starts the timer
    // again.
    if (!CursorOverWindow(hWnd())) {
        button1State_ &= ~2;
        button2State_ &= ~2;
        repaintAfterInput(old1, old2);
        tmrWHEEL_->stop();
        return;
    }
    if (!inButton1(lastX_, lastY_)) {
        button1State_ &= ~2;
    } else if ((button1State_ & 1) != 0) {
        // Three phases are one unit, so each tick turns the wheel as a three-pixel drag to the
        // left or up would.
        StepWheel(-3);
    }
    if (!inButton2(lastX_, lastY_)) {
        button2State_ &= ~2;
    } else if ((button2State_ & 1) != 0) {
        StepWheel(+3);
    }
    if (old1 != button1State_ || old2 != button2State_) repaintAfterInput(old1, old2);
}

void bvlWHEEL::turnUnits(int units) {
    // Positive steps are a drag right or down; which of them raises Value is the direction's.
    const bool risesWithPositive = incrementDirection_ == 0 || incrementDirection_ == 3;
    const int steps = 3 * units * (risesWithPositive ? 1 : -1);
    // The limit fits int16_t and is a multiple of three, so a clamped turn is still whole units:
    // at most 10000.
    StepWheel(static_cast<int16_t>(std::clamp(steps, -30000, 30000)));
}

void bvlWHEEL::wheelEvent(QWheelEvent* event) {
    if ((allowedInput_ & 1) == 0) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    wheelAngle_ += angle.y() != 0 ? angle.y() : angle.x();
    // Division truncates towards zero and the remainder keeps its sign: three turns of 50 make
    // 150, which gives one notch of 120 and leaves 30 for the next event.
    const int notches = wheelAngle_ / QWheelEvent::DefaultDeltasPerStep;
    wheelAngle_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) turnUnits(notches);
    event->accept();
}

bool bvlWHEEL::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picFRAME_) {
        if (event->type() == QEvent::FocusIn) {
            // Set before painting, since the face colours can depend on focus. The event is still
            // passed on to the base class.
            hasFocus_ = true;
            PaintWheel();
        } else if (event->type() == QEvent::FocusOut) {
            hasFocus_ = false;
            PaintWheel();
        }
    }
    return SurfaceWidget::eventFilter(watched, event);
}

}  // namespace tarvina
