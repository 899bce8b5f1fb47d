#include "platform/desktop_bus/mpris_adaptors.h"

#include <QDBusConnection>
#include <QUrl>

#include "platform/addresses.h"
#include "platform/desktop_bus/desktop_bus.h"
#include "platform/file_names.h"

namespace tarvina {

namespace {
template <class F, class... Args>
void call(const F& command, Args&&... args) {
    if (command) command(std::forward<Args>(args)...);
}

// The command, looked up when its turn comes, with the arguments it was given.
template <class Member, class... Args>
void later(DesktopBus& bus, const QDBusMessage& message, Member member, Args... args) {
    DesktopBus* b = &bus;
    b->enqueue(message.service(), [b, member, args...] { call(b->commands().*member, args...); });
}
}  // namespace

MprisRoot::MprisRoot(QObject* object, DesktopBus& bus) : QDBusAbstractAdaptor(object), bus_(bus) {}

QStringList MprisRoot::supportedMimeTypes() const { return bus_.mimeTypes(); }
void MprisRoot::Raise(const QDBusMessage& m) { later(bus_, m, &DeckCommands::raise); }
void MprisRoot::Quit(const QDBusMessage& m) { later(bus_, m, &DeckCommands::quit); }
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
QString MprisPlayer::loopStatus() const { return bus_.state().loopStatus; }
void MprisPlayer::setLoopStatus(const QString& status) {
    // Any other name is no order the deck knows; it is ignored.
    if (status == u"None" || status == u"Track" || status == u"Playlist") {
        call(bus_.commands().setLoopStatus, status);
    }
}
bool MprisPlayer::shuffle() const { return bus_.state().shuffle; }
void MprisPlayer::setShuffle(bool on) { call(bus_.commands().setShuffle, on); }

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
    if (!s.artist.isEmpty()) m.insert(QStringLiteral("xesam:artist"), QStringList{s.artist});
    if (!s.album.isEmpty()) m.insert(QStringLiteral("xesam:album"), s.album);
    if (s.trackNumber > 0) m.insert(QStringLiteral("xesam:trackNumber"), s.trackNumber);
    if (!s.artUrl.isEmpty()) m.insert(QStringLiteral("mpris:artUrl"), s.artUrl);
    return m;
}

void MprisPlayer::Next(const QDBusMessage& m) { later(bus_, m, &DeckCommands::next); }
void MprisPlayer::Previous(const QDBusMessage& m) { later(bus_, m, &DeckCommands::previous); }
void MprisPlayer::Pause(const QDBusMessage& m) { later(bus_, m, &DeckCommands::pause); }
void MprisPlayer::PlayPause(const QDBusMessage& m) { later(bus_, m, &DeckCommands::playPause); }
void MprisPlayer::Stop(const QDBusMessage& m) { later(bus_, m, &DeckCommands::stop); }
void MprisPlayer::Play(const QDBusMessage& m) { later(bus_, m, &DeckCommands::play); }
void MprisPlayer::Seek(qlonglong Offset, const QDBusMessage& m) {
    later(bus_, m, &DeckCommands::seek, qint64{Offset});
}

void MprisPlayer::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position,
                              const QDBusMessage& m) {
    later(bus_, m, &DeckCommands::setPosition, TrackId.path(), qint64{Position});
}

void MprisPlayer::OpenUri(const QString& Uri, const QDBusMessage& m) {
    // A local file is opened by its bytes, %XX for a byte that is no text included; an address
    // the deck cannot open is named back to the user.
    const QUrl url(Uri);
    const QString file = url.isLocalFile() ? fileNameFromUrl(url) : QString();
    if (!file.isEmpty() && readableRegularFile(file)) {
        later(bus_, m, &DeckCommands::open, QStringList{file}, QStringList{});
    } else if (isNetworkAddress(Uri)) {
        later(bus_, m, &DeckCommands::open, QStringList{Uri}, QStringList{});
    } else {
        later(bus_, m, &DeckCommands::open, QStringList{}, QStringList{displayableName(Uri)});
    }
}

DeckHandOver::DeckHandOver(QObject* object, DesktopBus& bus)
    : QDBusAbstractAdaptor(object), bus_(bus) {}

void DeckHandOver::Open(const QByteArrayList& files, const QStringList& unreadable,
                        const QDBusMessage& m) {
    // Answered at once: the second launch waits for the answer, not for the track to load.
    QStringList names;
    for (const QByteArray& f : files) names.append(fileNameFromBytes(f));
    later(bus_, m, &DeckCommands::open, names, unreadable);
}

}  // namespace tarvina
