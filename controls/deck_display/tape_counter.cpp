#include "controls/deck_display/tape_counter.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/deck_display/counter_drums.h"

namespace tarvina {

namespace {
constexpr int kRollMs = 160;
constexpr int kRollFrameMs = 40;

int faceOf(QChar c) {
    if (c.isDigit()) return c.digitValue();
    if (c == u':') return drums::kColon;
    if (c == u'-') return drums::kMinus;
    return drums::kBlank;
}

// The text right-aligned on all the drums, the unused ones blank; past ten hours the drums run
// out at the left, as a counter's do.
QString onDrums(const QString& text) {
    return text.right(TapeCounter::kDrums).rightJustified(TapeCounter::kDrums, u' ');
}
}  // namespace

QString counterText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const auto whole = static_cast<long long>(std::floor(std::min(seconds, 3.6e8)));
    const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    auto two = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    if (h == 0) return two(m) + u':' + two(s);
    return QString::number(h) + u':' + two(m) + u':' + two(s);
}

TapeCounter::TapeCounter(QWidget* parent) : PictureWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    roll_.setInterval(kRollFrameMs);
    connect(&roll_, &QTimer::timeout, this, [this] { rollStep(); });
    from_ = to_ = onDrums(counterText(0));
    setTime(0, 0);
}

void TapeCounter::setDrums(Picture strip) { setPicture(std::move(strip)); }

void TapeCounter::setTime(double elapsed, double length) {
    const bool known = std::isfinite(length) && length > 0;
    const double newLength = known ? length : 0.0;
    if (newLength != length_ || toolTip().isEmpty()) {
        setToolTip(known ? QStringLiteral("Длина записи %1\nЩелчок: прошло или осталось времени")
                               .arg(counterText(newLength))
                         : QStringLiteral("Длина записи неизвестна"));
    }
    length_ = newLength;
    elapsed_ = std::isfinite(elapsed) ? std::max(elapsed, 0.0) : 0.0;
    if (shows_ == Shows::Remaining && known) {
        // Counted up to the next whole second, so that it reads 00:00 only at the very end.
        showFigure(u'-' + counterText(std::ceil(std::max(length_ - elapsed_, 0.0))));
    } else {
        showFigure(counterText(elapsed_));
    }
}

void TapeCounter::toggle() {
    shows_ = shows_ == Shows::Elapsed ? Shows::Remaining : Shows::Elapsed;
    setTime(elapsed_, length_);
}

void TapeCounter::pointer(Pointer kind, QMouseEvent* event) {
    if (kind != Pointer::Release) {
        PictureWidget::pointer(kind, event);
        return;
    }
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggle();
}

void TapeCounter::showFigure(const QString& text) {
    const QString next = onDrums(text);
    if (next == to_) return;
    // A roll still under way finishes where it was going; the new figure rolls on from there.
    from_ = to_;
    to_ = next;
    bool sameDrums = true;
    for (int i = 0; i < kDrums; ++i) {
        if (from_[i].isDigit() != to_[i].isDigit()) sameDrums = false;
    }
    if (!sameDrums || !isVisible()) {
        // The layout changes (an hour more, the minus sign): the drums are set anew at once.
        from_ = to_;
        phase_ = 1.0;
        roll_.stop();
        update();
        return;
    }
    phase_ = 0.0;
    rollClock_.start();
    roll_.start();
    update(changedDrums());
}

void TapeCounter::rollStep() {
    phase_ = std::min(1.0, static_cast<double>(rollClock_.elapsed()) / kRollMs);
    update(changedDrums());
    if (phase_ >= 1.0) {
        roll_.stop();
        from_ = to_;
    }
}

QRect TapeCounter::drumRect(int drum) const {
    const int w = width() / kDrums;
    const int left = width() - (kDrums - drum) * w;
    return QRect(left, 0, w, height());
}

QRect TapeCounter::changedDrums() const {
    QRect r;
    for (int i = 0; i < kDrums; ++i) {
        if (from_[i] != to_[i]) r |= drumRect(i);
    }
    return r;
}

// Where drum i stands on its strip, in faces from the top: between two digits while rolling,
// always forwards (9 rolls on to the second 0 at the strip's foot).
double TapeCounter::facePosition(int drum) const {
    const int to = faceOf(to_[drum]);
    if (phase_ >= 1.0 || from_[drum] == to_[drum] || !to_[drum].isDigit()) return to;
    const int from = faceOf(from_[drum]);
    const int ahead = (to - from + 10) % 10;
    const double eased = phase_ * phase_ * (3 - 2 * phase_);
    return from + ahead * eased;
}

void TapeCounter::paint(QPainter& p, const QRect& area) {
    p.fillRect(area, QColor(12, 12, 13));
    const Picture& strip = picture();
    if (!strip) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double ratio = strip->devicePixelRatio();
    const double cellW = strip->width() / ratio;
    const double cellH = strip->height() / ratio / drums::kFaceCount;
    // The drums' curve: their faces turn away into the dark above and below.
    QLinearGradient curve(QPointF(0, 0), QPointF(0, height() - 1));
    curve.setColorAt(0, QColor(0, 0, 0, 190));
    curve.setColorAt(0.3, QColor(0, 0, 0, 0));
    curve.setColorAt(0.7, QColor(0, 0, 0, 0));
    curve.setColorAt(1, QColor(0, 0, 0, 190));
    for (int i = 0; i < kDrums; ++i) {
        const QRect r = drumRect(i);
        if (!r.intersects(area)) continue;
        const double at = facePosition(i);
        const QRectF source(0, at * cellH * ratio, cellW * ratio, cellH * ratio);
        p.drawImage(QRectF(r.x() + (r.width() - cellW) / 2, (r.height() - cellH) / 2, cellW, cellH),
                    *strip, source);
        p.fillRect(r, curve);
        p.fillRect(QRect(r.right(), 0, 1, r.height()), QColor(0, 0, 0));
    }
}

}  // namespace tarvina
