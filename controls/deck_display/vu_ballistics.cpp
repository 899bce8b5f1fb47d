#include "controls/deck_display/vu_ballistics.h"

#include <algorithm>
#include <cmath>

#include "controls/deck_display/vu_scale.h"

namespace tarvina {

namespace {
constexpr double kDamping = 0.80;      // gives the 1.5 % overshoot
constexpr double kNaturalRate = 13.1;  // rad/s: 99 % of a step at 300 ms with that damping
constexpr double kSubstep = 0.002;     // stable at any frame rate
constexpr double kLongestStep = 0.25;  // after a stall, do not swing wildly
}  // namespace

VuBallistics::VuBallistics() : swing_(vu::restSwing()) {}

void VuBallistics::step(double target, double dt) {
    if (std::isnan(target)) target = vu::restSwing();
    target = std::clamp(target, vu::restSwing(), vu::kPinSwing);
    dt = std::clamp(dt, 0.0, kLongestStep);
    const double rest = vu::restSwing();
    while (dt > 0) {
        const double h = std::min(dt, kSubstep);
        const double accel =
            kNaturalRate * kNaturalRate * (target - swing_) - 2 * kDamping * kNaturalRate * speed_;
        speed_ += accel * h;
        swing_ += speed_ * h;
        if (swing_ <= rest) {
            swing_ = rest;
            speed_ = std::max(speed_, 0.0);
        } else if (swing_ >= vu::kPinSwing) {
            swing_ = vu::kPinSwing;
            speed_ = std::min(speed_, 0.0);
        }
        dt -= h;
    }
}

bool VuBallistics::atRest() const {
    return swing_ - vu::restSwing() < 1e-4 && std::abs(speed_) < 1e-3;
}

}  // namespace tarvina
