// What the engine reports while a track plays, in the window: tags on the label and for the
// desktop, a station's title as it changes, a stream that counts up and never ends by the length
// test, a playing error that shows and moves on, addresses through the playlist file.
#include <QFile>
#include <QTest>
#include <QUrl>

#include "player/playlist_file.h"
#include "player/remote_control.h"
#include "player_fixture.h"

namespace tarvina::testing {
namespace {

const QString kStation = QStringLiteral("http://127.0.0.1:8000/радио");
const QString kOtherStation = QStringLiteral("https://radio.example.org/live");

class TrackEventsTest : public RemotePlayerTest {
  protected:
    void SetUp() override {
        RemotePlayerTest::SetUp();
        a = addMedia("a.mp3", 30);
        b = addMedia("b.wav", 20);
    }
    void addStation(const QString& address) {
        world->files[address] = SimMedia{0.0, false};
        world->streams.insert(address);
    }
    DeckState state() const { return control->state(); }
    QString label() const { return window->cassetteLabel->shownName(); }

    QString a, b;
};

struct Tagging {
    const char* what;
    MediaTags tags;
    QString label;  // empty: the list's name
    QString title;  // empty: the list's name
};

class TagsOnTheDeck : public TrackEventsTest, public ::testing::WithParamInterface<Tagging> {};

TEST_P(TagsOnTheDeck, NameTheSongOnTheLabelAndForTheDesktop) {
    const Tagging& t = GetParam();
    world->tags[a] = t.tags;
    start();
    control->openFiles({a});
    EXPECT_EQ(label(), t.label.isEmpty() ? "a.mp3" : t.label);
    const DeckState s = state();
    EXPECT_EQ(s.title, t.title.isEmpty() ? "a.mp3" : t.title);
    EXPECT_EQ(s.artist, t.tags.artist);
    EXPECT_EQ(s.album, t.tags.album);
    EXPECT_EQ(s.trackNumber, t.tags.trackNumber);
    EXPECT_EQ(w().List1->item(0)->text(), "a.mp3");  // the list keeps its own names
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TagsOnTheDeck,
    ::testing::Values(
        Tagging{"all", {"Песня", "Группа", "Альбом", 3, {}}, "Группа — Песня", "Песня"},
        Tagging{"title", {"Песня", {}, {}, 0, {}}, "Песня", "Песня"},
        Tagging{"artist", {{}, "Группа", "Альбом", 0, {}}, {}, {}}, Tagging{"none", {}, {}, {}}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(TrackEventsTest, AStationsTitleFollowsAsItChangesOnTheSameTrack) {
    addStation(kStation);
    start();
    control->openFiles({kStation});
    EXPECT_EQ(w().List1->item(0)->text(), kStation);
    EXPECT_EQ(label(), kStation);
    EXPECT_EQ(state().url, QUrl(kStation).toEncoded());
    const QString id = state().trackId;
    std::vector<DeckState> pushed;
    control->onState = [&](const DeckState& s) { pushed.push_back(s); };
    for (const QString& title : {QStringLiteral("Первая песня"), QStringLiteral("Вторая песня")}) {
        engine()->raiseTags(MediaTags{title, {}, {}, 0, {}});
        EXPECT_EQ(label(), title);
        ASSERT_FALSE(pushed.empty());
        EXPECT_EQ(pushed.back().title, title);
        EXPECT_EQ(pushed.back().trackId, id);
    }
}

TEST_F(TrackEventsTest, AStreamCountsUpWithTheBarAtRestAndEndsOnlyWhenTheEngineSaysSo) {
    addStation(kStation);
    start();
    control->openFiles({kStation, a});
    play(65.6);
    ASSERT_EQ(engine()->file, kStation);  // still: no length to have reached
    EXPECT_EQ(w().tapeCounter->text().trimmed(), "01:05");
    EXPECT_EQ(w().txtlength->text(), "0");
    EXPECT_EQ(w().TimeOnly->text(), "00:00:00");
    EXPECT_NEAR(w().SliderBlue1[0]->barWidthTwips(), w().SliderBlue1[0]->width() * 15 * 0.01, 15);
    EXPECT_EQ(state().lengthUs, 0);
    EXPECT_FALSE(state().canSeek);
    EXPECT_EQ(state().playbackStatus, "Playing");

    engine()->raiseEnded();  // the server dropped it
    EXPECT_TRUE(w().cassetteLabel->showsNotice());
    play(0.3);
    EXPECT_EQ(engine()->file, a);
}

// A file whose playing breaks off says so on the label, and the next entry plays.
TEST_F(TrackEventsTest, APlayingErrorShowsOnTheLabelAndTheDeckMovesOn) {
    start();
    control->openFiles({a, b});
    play(2.0);
    engine()->raiseError(QStringLiteral("Internal data stream error."));
    EXPECT_TRUE(w().cassetteLabel->showsNotice());
    EXPECT_EQ(label(), "a.mp3");
    play(0.7);  // the readout takes the end, then the reels' tick sees it
    EXPECT_EQ(engine()->file, b);
    EXPECT_TRUE(w().cassetteLabel->showsNotice());  // still readable while b starts
    QTRY_COMPARE_WITH_TIMEOUT(label(), QStringLiteral("b.wav"), CassetteLabel::kNoticeMs + 1000);
}

// A playlist of stations that are all off the air stops after one round; one that began and
// then failed does not count against it.
TEST_F(TrackEventsTest, StationsThatNeverBeginStopTheDeckAfterOneRound) {
    addStation(kStation);
    addStation(kOtherStation);
    start();
    control->openFiles({kStation, kOtherStation});
    const int before = world->created();
    for (int i = 0; i < 4 && w().Timer6->Enabled(); ++i) {
        engine()->raiseError(QStringLiteral("Could not connect"));
        play(0.2);
    }
    EXPECT_FALSE(w().Timer6->Enabled());
    EXPECT_NE(engine()->state, SimEngine::State::Running);
    EXPECT_EQ(world->created() - before, 1);  // the second station; then the deck stopped

    control->openFiles({kStation});
    engine()->raiseBuffering(100);
    engine()->raiseError(QStringLiteral("Server closed the connection"));
    play(0.2);
    EXPECT_TRUE(w().Timer6->Enabled());  // on to the next entry
}

TEST_F(TrackEventsTest, AFileOnAServerGetsItsLengthAndThenEndsByIt) {
    addStation(kStation);
    start();
    control->openFiles({kStation, a});
    engine()->raiseBuffering(100);
    engine()->raiseDurationChanged(10.0);
    EXPECT_EQ(w().txtlength->text(), "10");
    EXPECT_EQ(w().TimeOnly->text(), "00:00:10");
    EXPECT_EQ(state().lengthUs, 10'000'000);
    play(10.5);
    EXPECT_EQ(engine()->file, a);
}

TEST_F(TrackEventsTest, AddressesInThePlaylistFileAreShownByThemselvesAndSavedByteForByte) {
    const QByteArray content = QByteArray("http://127.0.0.1:8000/") + "\xD1\x80\xD0\xB0\xD0\xB4" +
                               "?a=1&b=%20\r\nHTTPS://radio.example.org/\xE9t\xE9.mp3\r\n" +
                               QFile::encodeName(a) + "\r\n";
    QFile file(programDir.path() + "/PlList.dubrel");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    start();
    ASSERT_EQ(w().List1->count(), 3);
    EXPECT_EQ(w().List1->item(0)->text(), "http://127.0.0.1:8000/рад?a=1&b=%20");
    EXPECT_TRUE(w().List1->item(1)->text().startsWith("HTTPS://radio.example.org/"));
    EXPECT_EQ(w().List1->item(2)->text(), "a.mp3");
    w().SaveList2_Click();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

}  // namespace
}  // namespace tarvina::testing
