/*
 * Turns a DeckState into the values the player interface reports, through a constant table that
 * pairs each name with a reader function. Lookup and comparison both walk that table, so a row
 * added there takes part in both. Values are computed from the state passed in on each call, and
 * nothing is cached.
 */
#include "platform/desktop_bus/mpris_properties.h"

#include <QDBusObjectPath>
#include <cstring>

namespace tarvina {

namespace {
// Each instantiation is a plain function, so its address fits PlayerProperty::value; the QVariant
// keeps the member's own type.
template <auto member>
QVariant field(const DeckState& s) {
    return QVariant::fromValue(s.*member);
}

constexpr PlayerProperty kPlayerProperties[] = {
    {"PlaybackStatus", field<&DeckState::playbackStatus>},
    {"Metadata", [](const DeckState& s) { return QVariant(trackMetadata(s)); }},
    {"Volume", field<&DeckState::volume>},
    {"Rate", field<&DeckState::rate>},
    {"MinimumRate", field<&DeckState::minimumRate>},
    {"MaximumRate", field<&DeckState::maximumRate>},
    {"CanGoNext", field<&DeckState::canGoNext>},
    {"CanGoPrevious", field<&DeckState::canGoPrevious>},
    {"CanPlay", field<&DeckState::canPlay>},
    {"CanPause", field<&DeckState::canPause>},
    {"CanSeek", field<&DeckState::canSeek>},
    {"LoopStatus", field<&DeckState::loopStatus>},
    {"Shuffle", field<&DeckState::shuffle>},
};
}  // namespace

std::span<const PlayerProperty> playerProperties() { return kPlayerProperties; }

QVariant playerProperty(const DeckState& state, const char* name) {
    for (const PlayerProperty& p : kPlayerProperties) {
        // Compares the text, not the pointers: the caller's literal need not share an address with
        // the table's.
        if (std::strcmp(p.name, name) == 0) return p.value(state);
    }
    return {};
}

QStringList changedPlayerProperties(const DeckState& before, const DeckState& after) {
    QStringList names;
    for (const PlayerProperty& p : kPlayerProperties) {
        // Metadata is compared as a whole map, so a new title alone lists "Metadata" once.
        if (p.value(before) != p.value(after)) names.append(QString::fromLatin1(p.name));
    }
    return names;
}

QVariantMap trackMetadata(const DeckState& s) {
    if (s.trackId.isEmpty()) {
        return {{QStringLiteral("mpris:trackid"),
                 QVariant::fromValue(QDBusObjectPath(
                     QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack")))}};
    }
    QVariantMap m;
    // Wrapped as an object path because a plain QString would go out as a D-Bus string, a
    // different type.
    m.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(s.trackId)));
    m.insert(QStringLiteral("xesam:url"), s.url);
    m.insert(QStringLiteral("xesam:title"), s.title);
    // An unknown length, 0 or less, is left out rather than sent as 0; the empty fields below are
    // treated likewise.
    if (s.lengthUs > 0) m.insert(QStringLiteral("mpris:length"), qlonglong{s.lengthUs});
    // The xesam:artist entry is a list of strings, so the single artist is wrapped in one.
    if (!s.artist.isEmpty()) m.insert(QStringLiteral("xesam:artist"), QStringList{s.artist});
    if (!s.album.isEmpty()) m.insert(QStringLiteral("xesam:album"), s.album);
    if (s.trackNumber > 0) m.insert(QStringLiteral("xesam:trackNumber"), s.trackNumber);
    if (!s.artUrl.isEmpty()) m.insert(QStringLiteral("mpris:artUrl"), s.artUrl);
    return m;
}

}  // namespace tarvina
