#include "platform/timer.h"

namespace tarvina {

Timer::Timer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), interval_(intervalMs), enabled_(enabled) {
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTimer) onTimer();
    });
    restart();
}

void Timer::SetInterval(int ms) {
    // Setting the interval starts the count afresh, as a window timer does.
    interval_ = ms;
    restart();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    restart();
}

void Timer::restart() {
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

}  // namespace tarvina
