/*
 * Checks how a deck state turns into the player's bus properties and into change signals. The
 * first test compares pairs of states directly, and the second reads the adaptor through Qt's
 * meta-object and holds its answers against the property table. The last two publish states to a
 * bus whose sender is replaced by a recorder. There publishing sends nothing by itself, so each
 * test runs processEvents before it counts what went out.
 */
#include "platform/desktop_bus/mpris_properties.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QMetaProperty>
#include <functional>
#include <vector>

#include "platform/desktop_bus/desktop_bus.h"
#include "platform/desktop_bus/mpris_adaptors.h"

namespace tarvina {

// Serves the bus object without a bus: what would go out as PropertiesChanged is recorded.
struct DesktopBusTesting {
    // The callback keeps a reference to `sent`, so the vector must stay alive for as long as the
    // bus may still send. Call this before the first publish that is to be recorded.
    static void serveInto(DesktopBus& bus, std::vector<QVariantMap>& sent) {
        bus.served_ = true;
        bus.sendPlayerChanges_ = [&sent](const QVariantMap& changed) { sent.push_back(changed); };
    }
};

namespace {

// The number goes only into the track id, url and title. Two loaded tracks therefore differ in
// Metadata and nothing else, which the track change test below relies on.
DeckState loadedTrack(int number) {
    DeckState s;
    s.playbackStatus = QStringLiteral("Playing");
    s.trackId = QStringLiteral("/org/tarvina/Track/%1").arg(number);
    s.url = QStringLiteral("file:///m/%1.mp3").arg(number);
    s.title = QStringLiteral("%1.mp3").arg(number);
    s.lengthUs = 30'000'000;
    s.volume = 0.5;
    s.canGoNext = s.canGoPrevious = s.canPlay = s.canPause = s.canSeek = true;
    return s;
}

QStringList keys(const QVariantMap& m) { return m.keys(); }

TEST(PlayerProperties, EachChangeOfTheStateNamesItsPropertyAlone) {
    // `change` edits one field of the state, and `expected` is the single property that must be
    // reported for it.
    struct Row {
        const char* expected;
        std::function<void(DeckState&)> change;
    };
    // Eight fields share Metadata, so a change to one of them must name the whole map. Each row
    // has to set a value that differs from the one in `before`, such as volume 0.5 to 0.52; with
    // an equal value the list would be empty and the row would fail.
    const Row rows[] = {
        {"PlaybackStatus", [](DeckState& s) { s.playbackStatus = QStringLiteral("Paused"); }},
        {"Metadata", [](DeckState& s) { s.trackId = QStringLiteral("/org/tarvina/Track/9"); }},
        {"Metadata", [](DeckState& s) { s.url = QStringLiteral("file:///m/other.mp3"); }},
        {"Metadata", [](DeckState& s) { s.title = QStringLiteral("other"); }},
        {"Metadata", [](DeckState& s) { s.lengthUs = 20'000'000; }},
        {"Metadata", [](DeckState& s) { s.artist = QStringLiteral("someone"); }},
        {"Metadata", [](DeckState& s) { s.album = QStringLiteral("an album"); }},
        {"Metadata", [](DeckState& s) { s.trackNumber = 3; }},
        {"Metadata", [](DeckState& s) { s.artUrl = QStringLiteral("file:///m/cover.jpg"); }},
        {"Volume", [](DeckState& s) { s.volume = 0.52; }},
        {"Rate", [](DeckState& s) { s.rate = 1.1; }},
        {"MinimumRate", [](DeckState& s) { s.minimumRate = 0.1; }},
        {"MaximumRate", [](DeckState& s) { s.maximumRate = 2; }},
        {"CanGoNext", [](DeckState& s) { s.canGoNext = false; }},
        {"CanGoPrevious", [](DeckState& s) { s.canGoPrevious = false; }},
        {"CanPlay", [](DeckState& s) { s.canPlay = false; }},
        {"CanPause", [](DeckState& s) { s.canPause = false; }},
        {"CanSeek", [](DeckState& s) { s.canSeek = false; }},
        {"LoopStatus", [](DeckState& s) { s.loopStatus = QStringLiteral("Track"); }},
        {"Shuffle", [](DeckState& s) { s.shuffle = true; }},
    };
    const DeckState before = loadedTrack(1);
    for (const Row& r : rows) {
        // A fresh copy for each row keeps the edits from adding up, so that one name is the whole
        // answer.
        DeckState after = before;
        r.change(after);
        EXPECT_EQ(changedPlayerProperties(before, after), QStringList{r.expected}) << r.expected;
    }
    EXPECT_TRUE(changedPlayerProperties(before, before).isEmpty());
}

TEST(PlayerProperties, TheAdaptorAnswersEveryPropertyFromTheTable) {
    DesktopBus bus({}, {});
    const DeckState s = loadedTrack(4);
    bus.publish(s);
    const auto players = bus.findChildren<MprisPlayer*>();
    ASSERT_EQ(players.size(), 1);
    const QMetaObject* meta = players[0]->metaObject();
    int listed = 0;
    // Starting at propertyOffset leaves out what the adaptor inherits, such as QObject's
    // objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const char* name = meta->property(i).name();
        // An invalid QVariant means that the table has no entry of this name.
        const QVariant fromTable = playerProperty(s, name);
        if (!fromTable.isValid()) {
            // Only what no state change can alter stays out of the table.
            EXPECT_TRUE(qstrcmp(name, "Position") == 0 || qstrcmp(name, "CanControl") == 0) << name;
            continue;
        }
        ++listed;
        EXPECT_EQ(players[0]->property(name), fromTable) << name;
    }
    // The loop only goes from the adaptor to the table. The count covers the other direction: a
    // table entry that the adaptor lacks would leave `listed` smaller than the table.
    EXPECT_EQ(listed, static_cast<int>(playerProperties().size()));
}

TEST(PlayerProperties, SeveralChangesInOneHandlerGoOutAsOneSignal) {
    DesktopBus bus({}, {});
    std::vector<QVariantMap> sent;
    DesktopBusTesting::serveInto(bus, sent);
    DeckState s = loadedTrack(1);
    s.playbackStatus = QStringLiteral("Stopped");
    bus.publish(s);  // the stop key on an advance
    s = loadedTrack(2);
    bus.publish(s);  // the next track loaded and playing
    s.volume = 0.6;
    bus.publish(s);             // its volume
    EXPECT_TRUE(sent.empty());  // nothing before the main loop comes round
    QCoreApplication::processEvents();
    ASSERT_EQ(sent.size(), 1u);
    const QStringList names = keys(sent[0]);
    // CanPlay is true in all three published states and is still expected here, so the comparison
    // is with what the bus held before the first of them, not with the publish just before.
    for (const char* name : {"PlaybackStatus", "Metadata", "Volume", "CanPlay"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // The values are those of the last publish: "Stopped" was replaced within the same turn of the
    // loop and never goes out.
    EXPECT_EQ(sent[0].value("PlaybackStatus").toString(), "Playing");  // as the deck is now
    EXPECT_DOUBLE_EQ(sent[0].value("Volume").toDouble(), 0.6);

    bus.publish(s);  // the same state again: nothing more
    QCoreApplication::processEvents();
    EXPECT_EQ(sent.size(), 1u);
}

TEST(PlayerProperties, ATrackChangeSignalsMetadataWithTheNewTrack) {
    DesktopBus bus({}, {});
    std::vector<QVariantMap> sent;
    DesktopBusTesting::serveInto(bus, sent);
    // The first publish also reports everything that differs from the bus's initial state. Sending
    // it and clearing the record leaves only the step from track 1 to track 2 to be seen.
    bus.publish(loadedTrack(1));
    QCoreApplication::processEvents();
    sent.clear();

    bus.publish(loadedTrack(2));
    QCoreApplication::processEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(keys(sent[0]), QStringList{"Metadata"});
    const QVariantMap metadata = sent[0].value("Metadata").toMap();
    // The track id travels as a D-Bus object path, not as a string, so it has to be unpacked as
    // that type.
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/tarvina/Track/2");
    EXPECT_EQ(metadata.value("xesam:title").toString(), "2.mp3");
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 30'000'000);

    // Unloaded, the track is the bus's "no track".
    bus.publish(DeckState{});
    // The record was not cleared after track 2, so the unloading is the second map, at index 1.
    QCoreApplication::processEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(
        sent[1].value("Metadata").toMap().value("mpris:trackid").value<QDBusObjectPath>().path(),
        "/org/mpris/MediaPlayer2/TrackList/NoTrack");
}

}  // namespace
}  // namespace tarvina
