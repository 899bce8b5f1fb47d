#include "platform/repaint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace tarvina {

namespace {
// Long enough for a click's own repaints to go by; short enough not to show on anything moving.
constexpr int kAfterInputMs = 150;
// Should no frame come (a video that stalls), what waits is painted after this.
constexpr int kLongestWaitMs = 100;

const QEvent::Type kFrameReady = static_cast<QEvent::Type>(QEvent::registerEventType());

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}
}  // namespace

RepaintPacer::RepaintPacer(QWidget* window) : QObject(window), window_(window) {
    longestWait_.setSingleShot(true);
    longestWait_.setInterval(kLongestWaitMs);
    connect(&longestWait_, &QTimer::timeout, this, [this] { release(); });
    window->installEventFilter(this);
    watchInput();
}

// Input for any of the window's widgets passes its native window first; that exists once the
// window has been shown.
void RepaintPacer::watchInput() {
    QWindow* native = window_ ? window_->windowHandle() : nullptr;
    if (native == native_) return;
    if (native_) native_->removeEventFilter(this);
    native_ = native;
    if (native_) native_->installEventFilter(this);
}

void RepaintPacer::setPacing(bool on) {
    if (on == pacing_) return;
    pacing_ = on;
    if (!on) release();
}

void RepaintPacer::frame() {
    // A picture with a clock of its own is painting often enough: what waits goes with its frame.
    if (sinceReadyFrame_.isValid() && sinceReadyFrame_.elapsed() < kLongestWaitMs) return;
    release();
}

void RepaintPacer::release() {
    longestWait_.stop();
    if (!window_) return;
    releasing_ = true;
    if (held_) {
        held_ = false;
        // Qt posts no new request while the last one is unanswered: this one paints all that
        // is due.
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window_, &request);
    } else {
        // What changed for this very frame has its request still on the way.
        QCoreApplication::sendPostedEvents(window_, QEvent::UpdateRequest);
    }
    releasing_ = false;
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (isInput(type)) {
        // What waits goes out now; what the input itself changes passes for a while.
        sinceInput_.start();
        if (held_) release();
        return false;
    }
    if (watched != window_) return false;
    if (type == QEvent::Show || type == QEvent::WinIdChange) watchInput();
    if (type == kFrameReady) {
        sinceReadyFrame_.start();
        release();
        return true;
    }
    if (type != QEvent::UpdateRequest || releasing_ || !pacing_) return false;
    if (sinceInput_.isValid() && sinceInput_.elapsed() < kAfterInputMs) return false;
    if (!held_) {
        held_ = true;
        longestWait_.start();
    }
    return true;
}

void frameReady(QWidget* widget) {
    if (QWidget* window = widget ? widget->window() : nullptr) {
        QEvent ready(kFrameReady);
        QCoreApplication::sendEvent(window, &ready);
    }
}

}  // namespace tarvina
