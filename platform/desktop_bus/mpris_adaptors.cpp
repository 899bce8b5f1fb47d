#include "platform/desktop_bus/mpris_adaptors.h"

#include <QDBusConnection>
#include <QMetaObject>
#include <QUrl>

#include "platform/desktop_bus/desktop_bus.h"

namespace tarvina {

namespace {
template <class F, class... Args>
void call(const F& command, Args&&... args) {
    if (command) command(std::forward<Args>(args)...);
}
}  // namespace

MprisRoot::MprisRoot(QObject* object, DesktopBus& bus) : QDBusAbstractAdaptor(object), bus_(bus) {}

QStringList MprisRoot::supportedMimeTypes() const { return bus_.mimeTypes(); }
void MprisRoot::Raise() { call(bus_.commands().raise); }
void MprisRoot::Quit() { call(bus_.commands().quit); }

MprisPlayer::MprisPlayer(QObject* object, DesktopBus& bus)
    : QDBusAbstractAdaptor(object), bus_(bus) {}

QString MprisPlayer::playbackStatus() const { return bus_.state().playbackStatus; }
double MprisPlayer::rate() const { return bus_.state().rate; }
void MprisPlayer::setRate(double rate) {
    // A rate of 0 is no rate the deck has; the standard asks to ignore it.
    if (rate > 0) call(bus_.commands().setRate, rate);
}
double MprisPlayer::volume() const { return bus_.state().volume; }
void MprisPlayer::setVolume(double volume) { call(bus_.commands().setVolume, volume); }
double MprisPlayer::minimumRate() const { return bus_.state().minimumRate; }
double MprisPlayer::maximumRate() const { return bus_.state().maximumRate; }
bool MprisPlayer::canGoNext() const { return bus_.state().canGoNext; }
bool MprisPlayer::canGoPrevious() const { return bus_.state().canGoPrevious; }
bool MprisPlayer::canPlay() const { return bus_.state().canPlay; }
bool MprisPlayer::canPause() const { return bus_.state().canPause; }
bool MprisPlayer::canSeek() const { return bus_.state().canSeek; }

qlonglong MprisPlayer::position() const {
    const auto& read = bus_.commands().positionUs;
    return read ? read() : 0;
}

QVariantMap MprisPlayer::metadata() const {
    const DeckState& s = bus_.state();
    if (s.trackId.isEmpty()) {
        return {{QStringLiteral("mpris:trackid"),
                 QVariant::fromValue(QDBusObjectPath(
                     QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack")))}};
    }
    QVariantMap m;
    m.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(s.trackId)));
    m.insert(QStringLiteral("xesam:url"), s.url);
    m.insert(QStringLiteral("xesam:title"), s.title);
    if (s.lengthUs > 0) m.insert(QStringLiteral("mpris:length"), qlonglong{s.lengthUs});
    return m;
}

void MprisPlayer::Next() { call(bus_.commands().next); }
void MprisPlayer::Previous() { call(bus_.commands().previous); }
void MprisPlayer::Pause() { call(bus_.commands().pause); }
void MprisPlayer::PlayPause() { call(bus_.commands().playPause); }
void MprisPlayer::Stop() { call(bus_.commands().stop); }
void MprisPlayer::Play() { call(bus_.commands().play); }
void MprisPlayer::Seek(qlonglong Offset) { call(bus_.commands().seek, qint64{Offset}); }

void MprisPlayer::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    call(bus_.commands().setPosition, TrackId.path(), qint64{Position});
}

void MprisPlayer::OpenUri(const QString& Uri) {
    const QUrl url(Uri);
    if (url.isLocalFile()) {
        call(bus_.commands().open, QStringList{url.toLocalFile()}, QStringList{});
    } else {
        call(bus_.commands().open, QStringList{}, QStringList{Uri});
    }
}

DeckHandOver::DeckHandOver(QObject* object, DesktopBus& bus)
    : QDBusAbstractAdaptor(object), bus_(bus) {}

void DeckHandOver::Open(const QStringList& files, const QStringList& unreadable) {
    // Answered at once: the second launch waits for the answer, not for the track to load.
    DesktopBus* bus = &bus_;
    QMetaObject::invokeMethod(
        bus, [bus, files, unreadable] { call(bus->commands().open, files, unreadable); },
        Qt::QueuedConnection);
}

}  // namespace tarvina
