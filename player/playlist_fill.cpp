#include "player/playlist_fill.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/file_names.h"

namespace tarvina {

namespace {
// A few milliseconds of work a share, so that a paint or a click between two is not held up.
constexpr int kEntriesPerShare = 5000;
// A window that is never painted (on a desktop that does not show it yet) still gets its list.
constexpr int kLatestStartMs = 300;

// What a user (or the desktop on their behalf) does to the application: it acts on the whole
// list, so the list is whole first.
bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::ToolTip:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
    }
}
}  // namespace

PlaylistFill::PlaylistFill(QWidget* shown, QObject* parent) : QObject(parent), shown_(shown) {
    share_.setInterval(0);
    connect(&share_, &QTimer::timeout, this, [this] { putIn(kEntriesPerShare); });
    latestStart_.setSingleShot(true);
    latestStart_.setInterval(kLatestStartMs);
    connect(&latestStart_, &QTimer::timeout, this, [this] { begin(); });
}

PlaylistFill::~PlaylistFill() {
    if (pending()) qApp->removeEventFilter(this);
}

void PlaylistFill::hold(QListWidget* paths, PlaylistLines lines,
                        std::function<void(const QStringList&)> done) {
    finish();
    paths_ = paths;
    names_ = nullptr;
    lines_ = std::move(lines);
    entries_.clear();
    done_ = std::move(done);
    namesDone_ = nullptr;
    qApp->installEventFilter(this);
    latestStart_.start();
}

void PlaylistFill::alsoPlaces(QListWidget* names, std::function<void()> namesDone) {
    names_ = names;
    namesDone_ = std::move(namesDone);
}

void PlaylistFill::begin() {
    latestStart_.stop();
    if (pending() && !share_.isActive()) share_.start();
}

bool PlaylistFill::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(event->type())) {
        finish();
    } else if (event->type() == QEvent::Paint && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window() == shown_) {
        // Queued behind this paint, so that it reaches the screen first.
        begin();
    }
    return false;
}

void PlaylistFill::putIn(int count) {
    // Called again from within a share (a list's signal), the lists are between two rows.
    if (!pending() || puttingIn_) return;
    puttingIn_ = true;
    QStringList share;
    share.reserve(std::min(count, kEntriesPerShare));
    std::optional<QByteArrayView> line;
    while (share.size() < count && (line = lines_.next())) share.append(fileNameFromBytes(*line));
    paths_->addItems(share);
    if (names_) names_->addItems(QStringList(share.size(), QString()));
    entries_ += share;
    puttingIn_ = false;
    if (line) return;  // more to come
    share_.stop();
    latestStart_.stop();
    qApp->removeEventFilter(this);
    paths_ = nullptr;
    names_ = nullptr;
    lines_ = PlaylistLines();
    const QStringList entries = std::exchange(entries_, {});
    auto done = std::exchange(done_, nullptr);
    auto namesDone = std::exchange(namesDone_, nullptr);
    if (done) done(entries);
    if (namesDone) namesDone();
}

void PlaylistFill::finish() {
    if (pending()) putIn(std::numeric_limits<int>::max());
}

}  // namespace tarvina
