/*
 * Lays out a name and an optional notice as outlines whenever the text or the widget's size
 * changes, so painting only fills ready paths. Text gets onto the label through write(), which
 * stores it, lays it out and asks for a repaint. A notice starts a single-shot timer; a name set
 * while it runs waits in one pending slot until the timeout writes it.
 */
#include "controls/deck_display/cassette_label.h"

#include <QPainter>

#include "controls/deck_display/marker_lettering.h"

namespace tarvina {

namespace {
constexpr double kNameSize = 11.5;
constexpr double kNoticeSize = 7.5;
constexpr double kMargin = 2;
const QColor kInk(28, 36, 104);        // a blue felt-tip
const QColor kNoticeInk(176, 28, 22);  // and a red one
}  // namespace

const QString CassetteLabel::kUnplayable = QStringLiteral("не воспроизводится");

CassetteLabel::CassetteLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hold_.setSingleShot(true);
    hold_.setInterval(kNoticeMs);
    connect(&hold_, &QTimer::timeout, this, [this] {
        // With no name waiting, the notice stays up after its time is over, until another text is
        // written.
        if (!hasPending_) return;
        hasPending_ = false;
        write(pending_);
    });
}

void CassetteLabel::setName(const QString& name) {
    Writing w;
    w.name = name;
    if (hold_.isActive()) {
        // One slot holds the latest name: of A, B and C set during one notice, only C is written.
        pending_ = w;
        hasPending_ = true;
        return;
    }
    write(w);
}

void CassetteLabel::setUnplayable(const QString& name) {
    Writing w;
    w.name = name;
    w.unplayable = true;
    // A name left waiting from an earlier notice would overwrite this one at the timeout. start()
    // also restarts a running timer, so this notice gets its full time.
    hasPending_ = false;
    write(w);
    hold_.start();
}

void CassetteLabel::write(Writing w) {
    shown_ = std::move(w);
    lay();
    update();
}

void CassetteLabel::resizeEvent(QResizeEvent*) { lay(); }

void CassetteLabel::lay() {
    namePath_ = noticePath_ = QPainterPath();
    shown_.written.clear();
    // A blank label needs no font: nothing is read before the first name.
    if (shown_.name.isEmpty() && !shown_.unplayable) return;
    const QRawFont font = markerFont(kNameSize);
    const double room = width() - 2 * kMargin;
    // Measures the right edge of the ink, not the sum of advances, because slant and tilt move the
    // outlines.
    auto widthOf = [&](const QString& s) { return markerPath(font, s).boundingRect().right(); };
    shown_.written = shown_.name.isEmpty() ? QString() : elideMiddle(shown_.name, room, widthOf);
    namePath_ = markerPath(font, shown_.written).translated(kMargin, height() - 3.5);
    noticePath_ = shown_.unplayable
                      ? markerPath(markerFont(kNoticeSize), kUnplayable).translated(kMargin, 9)
                      : QPainterPath();
}

void CassetteLabel::paintEvent(QPaintEvent*) {
    if (namePath_.isEmpty() && noticePath_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen's round tip: a thin stroke round the outline softens the letters' corners.
    for (const auto& [path, ink] :
         {std::pair{&namePath_, kInk}, std::pair{&noticePath_, kNoticeInk}}) {
        if (path->isEmpty()) continue;
        p.fillPath(*path, ink);
        p.strokePath(*path, QPen(ink, 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

}  // namespace tarvina
