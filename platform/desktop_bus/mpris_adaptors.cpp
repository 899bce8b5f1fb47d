/*
 * Carries D-Bus calls to the deck and the deck's state back to clients. Player property reads look
 * a name up in the property table against bus_.state(), except the position, which the deck is
 * asked for directly. Property writes run their command within the call, while the slots queue
 * theirs on the DesktopBus under the caller's bus name and return. A write can therefore take
 * effect before a slot call that came in earlier.
 */
#include "platform/desktop_bus/mpris_adaptors.h"

#include <QDBusConnection>
#include <QUrl>

#include "platform/addresses.h"
#include "platform/desktop_bus/desktop_bus.h"
#include "platform/desktop_bus/mpris_properties.h"
#include "platform/file_names.h"

namespace tarvina {

namespace {
// An unset command is skipped silently: the client gets its normal answer and nothing happens.
template <class F, class... Args>
void call(const F& command, Args&&... args) {
    if (command) command(std::forward<Args>(args)...);
}

// The command, looked up when its turn comes, with the arguments it was given.
template <class Member, class... Args>
void later(DesktopBus& bus, const QDBusMessage& message, Member member, Args... args) {
    // The closure runs after the slot has returned, so it holds the address of the bus, which must
    // outlive the queue entry, and its own copies of the arguments.
    DesktopBus* b = &bus;
    b->enqueue(message.service(), [b, member, args...] { call(b->commands().*member, args...); });
}
}  // namespace

// The object is the QObject parent and deletes the adaptor; the bus is only referred to and must
// outlive it.
MprisRoot::MprisRoot(QObject* object, DesktopBus& bus) : QDBusAbstractAdaptor(object), bus_(bus) {}

QStringList MprisRoot::supportedMimeTypes() const { return bus_.mimeTypes(); }
void MprisRoot::Raise(const QDBusMessage& m) { later(bus_, m, &DeckCommands::raise); }
void MprisRoot::Quit(const QDBusMessage& m) { later(bus_, m, &DeckCommands::quit); }
MprisPlayer::MprisPlayer(QObject* object, DesktopBus& bus)
    : QDBusAbstractAdaptor(object), bus_(bus) {}

template <class T>
T MprisPlayer::read(const char* name) const {
    // A name the table lacks, a misspelling included, gives an invalid QVariant and so the default
    // of T: false, 0.0 or an empty string.
    return playerProperty(bus_.state(), name).value<T>();
}

QString MprisPlayer::playbackStatus() const { return read<QString>("PlaybackStatus"); }
double MprisPlayer::rate() const { return read<double>("Rate"); }
// Negative rates and NaN fail the comparison as well.
void MprisPlayer::setRate(double rate) {
    // A rate of 0 is no rate the deck has; the standard asks to ignore it.
    if (rate > 0) call(bus_.commands().setRate, rate);
}
double MprisPlayer::volume() const { return read<double>("Volume"); }
void MprisPlayer::setVolume(double volume) { call(bus_.commands().setVolume, volume); }
double MprisPlayer::minimumRate() const { return read<double>("MinimumRate"); }
double MprisPlayer::maximumRate() const { return read<double>("MaximumRate"); }
bool MprisPlayer::canGoNext() const { return read<bool>("CanGoNext"); }
bool MprisPlayer::canGoPrevious() const { return read<bool>("CanGoPrevious"); }
bool MprisPlayer::canPlay() const { return read<bool>("CanPlay"); }
bool MprisPlayer::canPause() const { return read<bool>("CanPause"); }
bool MprisPlayer::canSeek() const { return read<bool>("CanSeek"); }
QVariantMap MprisPlayer::metadata() const { return read<QVariantMap>("Metadata"); }
QString MprisPlayer::loopStatus() const { return read<QString>("LoopStatus"); }
// The match is case-sensitive: "Track" goes on to the deck, "track" does not.
void MprisPlayer::setLoopStatus(const QString& status) {
    // Any other name is no order the deck knows; it is ignored.
    if (status == u"None" || status == u"Track" || status == u"Playlist") {
        call(bus_.commands().setLoopStatus, status);
    }
}
bool MprisPlayer::shuffle() const { return read<bool>("Shuffle"); }
void MprisPlayer::setShuffle(bool on) { call(bus_.commands().setShuffle, on); }

qlonglong MprisPlayer::position() const {
    // Asked of the deck at each request, since the published state would be stale while a track
    // plays; 0 while no command is set.
    const auto& read = bus_.commands().positionUs;
    return read ? read() : 0;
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

// The track id travels with the position; it is not compared with the loaded track here.
void MprisPlayer::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position,
                              const QDBusMessage& m) {
    later(bus_, m, &DeckCommands::setPosition, TrackId.path(), qint64{Position});
}

void MprisPlayer::OpenUri(const QString& Uri, const QDBusMessage& m) {
    // A local file is opened by its bytes, %XX for a byte that is no text included; an address
    // the deck cannot open is named back to the user.
    const QUrl url(Uri);
    const QString file = url.isLocalFile() ? fileNameFromUrl(url) : QString();
    // A folder, a pipe or a missing file fails here and goes on to the address test.
    if (!file.isEmpty() && readableRegularFile(file)) {
        later(bus_, m, &DeckCommands::open, QStringList{file}, QStringList{});
    } else if (isNetworkAddress(Uri)) {
        later(bus_, m, &DeckCommands::open, QStringList{Uri}, QStringList{});
    } else {
        // The first list holds what to open, the second only names to show, so lone surrogates can
        // become U+FFFD here.
        later(bus_, m, &DeckCommands::open, QStringList{}, QStringList{displayableName(Uri)});
    }
}

DeckHandOver::DeckHandOver(QObject* object, DesktopBus& bus)
    : QDBusAbstractAdaptor(object), bus_(bus) {}

void DeckHandOver::Open(const QByteArrayList& files, const QStringList& unreadable,
                        const QDBusMessage& m) {
    // Answered at once: the second launch waits for the answer, not for the track to load.
    QStringList names;
    // Restores names in the order given. Unlike OpenUri, nothing is tested for readability here;
    // the names in unreadable pass through unchanged.
    for (const QByteArray& f : files) names.append(fileNameFromBytes(f));
    later(bus_, m, &DeckCommands::open, names, unreadable);
}

}  // namespace tarvina
