/*
 * Drives the player window through a RemoteControl and checks that each command shows alike in the
 * simulated engine, on the deck's keys and wheels, and in the state reported to the desktop. The
 * first fixture only prepares three media files, so its tests call start() themselves before they
 * touch the window or the control. The transport fixture built on it starts the deck and opens all
 * three files, so its tests begin with the first track running. Callbacks set in start() collect
 * pushed states and seeks in two vectors, which tests read back after acting.
 */
#include "player/remote_control.h"

#include <QFileInfo>
#include <QUrl>
#include <cmath>
#include <limits>

#include "player_fixture.h"

namespace tarvina::testing {
namespace {

using State = SimEngine::State;

QStringList entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
    return texts;
}

class RemoteControlTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The second argument is the length in seconds; the seek tests depend on 30 for a and 20
        // for b.
        a = addMedia("a.mp3", 30);
        b = addMedia("b.wav", 20);
        c = addMedia("c.avi", 10, true);
    }
    // The window has to exist before the control is built on it. The callbacks are set after
    // construction, so whatever the constructor might push is not recorded.
    void start() {
        PlayerTest::start();
        control = std::make_unique<RemoteControl>(w(), messages);
        control->onState = [this](const DeckState& s) { states.push_back(s); };
        control->onSeeked = [this](qint64 us) { seeks.push_back(us); };
    }
    void TearDown() override {
        // The control works on the window, so it goes before the base class takes its things down.
        // Left to the member's own destructor, it would outlive TearDown.
        control.reset();
        PlayerTest::TearDown();
    }
    RemoteControl& remote() { return *control; }
    std::unique_ptr<RemoteControl> control;
    std::vector<DeckState> states;
    std::vector<qint64> seeks;
    QString a, b, c;
};

TEST_F(RemoteControlTest, OpenedFilesGoToTheEndAndTheFirstOfThemPlays) {
    start();
    chooseFiles({a});
    remote().openFiles({b, c});
    EXPECT_EQ(entries(w().List1), QStringList({"a.mp3", "b.wav", "c.avi"}));
    EXPECT_EQ(entries(w().List2), QStringList({a, b, c}));
    ASSERT_TRUE(engine());
    EXPECT_EQ(engine()->file, b);
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_EQ(w().currentFile, b);
    // a holds row 0, so the first of the opened files is row 1: opening plays the first new file,
    // not the first of the list.
    EXPECT_EQ(listIndex(w().List1), 1);
    EXPECT_EQ(w().heldKey(), DeckKey::Play);
    EXPECT_TRUE(w().GUI_Button1[3]->selected());
    EXPECT_TRUE(w().Timer6->Enabled());
    EXPECT_FALSE(QFileInfo::exists(programDir.path() + "/PlList.dubrel"));  // saving is the menu's
}

TEST_F(RemoteControlTest, TheTracksAddressIsPercentEncoded) {
    const QString song = addMedia(QStringLiteral("песня a.mp3"), 5);
    start();
    remote().openFiles({song});
    // The slash is excluded from the encoding so that the folder separators survive. Letters
    // become their UTF-8 bytes, so п turns into %D0%BF, and the space into %20.
    const QString folder = QString::fromLatin1(QUrl::toPercentEncoding(mediaDir.path(), "/"));
    EXPECT_EQ(control->state().url, "file://" + folder + "/%D0%BF%D0%B5%D1%81%D0%BD%D1%8F%20a.mp3");
}

TEST_F(RemoteControlTest, TheBusReportsWhatTheDeckDoes) {
    start();
    // Before the first track the wheel stands at 50, and the first load turns it to 25.
    EXPECT_DOUBLE_EQ(control->state().volume, 0.5);
    remote().openFiles({c});
    // The wheel ends at 50, so 25 is reported as 25 / 50 = 0.5. Taking the wheel's starting 50 at
    // face value would have given 1.0 before the load.
    EXPECT_DOUBLE_EQ(control->state().volume, 0.5);

    w().Command1_Click();  // full screen, and the bar's pause
    // The window's own handler is called here, past the control, so the reported status has to
    // come from the deck and not from the last remote command.
    w().pause_Click();
    EXPECT_EQ(engine()->state, State::Paused);
    EXPECT_EQ(control->state().playbackStatus, "Paused");
    remote().play();
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_EQ(control->state().playbackStatus, "Playing");
    w().pause_Click();
    w().play_Click();
    EXPECT_EQ(control->state().playbackStatus, "Playing");
}

TEST_F(RemoteControlTest, AppendedFilesWaitAsTheDialogLeavesThem) {
    start();
    chooseFiles({a});
    // Taken after the dialog's choice, so the comparison below shows that appending itself made no
    // engine.
    const int made = world->created();
    remote().appendFiles({b, c});
    EXPECT_EQ(entries(w().List2), QStringList({a, b, c}));
    EXPECT_EQ(w().currentFile, a);  // the first of the whole playlist, as after the dialog
    EXPECT_EQ(world->created(), made);
    EXPECT_FALSE(w().Timer6->Enabled());
}

TEST_F(RemoteControlTest, NothingToOpenChangesNothing) {
    start();
    remote().openFiles({});
    EXPECT_EQ(w().List1->count(), 0);
    EXPECT_EQ(world->created(), 0);
    // The deck still holds the Open key it starts with; an empty list must not press Play.
    EXPECT_EQ(w().heldKey(), DeckKey::Open);
}

}  // namespace
}  // namespace tarvina::testing

namespace tarvina::testing {
namespace {

class RemoteTransportTest : public RemoteControlTest {
  protected:
    void SetUp() override {
        RemoteControlTest::SetUp();
        start();
        remote().openFiles({a, b, c});
    }
    QString status() const { return control->state().playbackStatus; }
    // Tells whether the key is drawn as pressed. In these tests index 3 is play and 5 is pause.
    bool down(int key) { return w().GUI_Button1[key]->selected(); }
};

TEST_F(RemoteTransportTest, PlayPauseAndStopGoThroughTheKeysAndShowOnThem) {
    ASSERT_EQ(status(), "Playing");
    // Opened without the compartment ever opened, the keys still answer the mouse.
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(w().GUI_Button1[k]->Enabled()) << k;
    remote().pause();
    EXPECT_EQ(engine()->state, State::Paused);
    EXPECT_EQ(status(), "Paused");
    EXPECT_TRUE(down(5));
    EXPECT_FALSE(w().Timer6->Enabled());  // the reels stand

    remote().play();  // resumes as the pause key pressed again
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_EQ(status(), "Playing");
    EXPECT_FALSE(down(5));
    EXPECT_TRUE(w().Timer6->Enabled());

    remote().playPause();
    EXPECT_EQ(status(), "Paused");
    remote().playPause();
    EXPECT_EQ(status(), "Playing");

    remote().stop();
    EXPECT_EQ(engine()->state, State::Stopped);
    EXPECT_EQ(status(), "Stopped");
    // Stop leaves no key down, not even one of its own, although a deck that plays or pauses shows
    // its key pressed.
    for (int k = 0; k <= 5; ++k) EXPECT_FALSE(down(k)) << k;

    remote().play();  // on a stopped deck, as the play key
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_EQ(w().heldKey(), DeckKey::Play);
    EXPECT_TRUE(down(3));
    EXPECT_EQ(engine()->file, a);  // the same track, not a new one
}

TEST_F(RemoteTransportTest, WindingCountsAsPlayingAndPauseStopsIt) {
    w().pressKey(DeckKey::Forward);
    EXPECT_EQ(status(), "Playing");
    // Pause during winding must end in a paused engine, not return to normal play.
    remote().pause();
    EXPECT_EQ(engine()->state, State::Paused);
    EXPECT_EQ(status(), "Paused");
}

TEST_F(RemoteTransportTest, NextAndPreviousWrapAsTheAutomaticAdvance) {
    // Starting on a, the moves go b, c, then past the end to a, then back over the start to c,
    // then b. Both ends of the list are crossed once.
    const std::pair<void (RemoteControl::*)(), QString> moves[] = {
        {&RemoteControl::next, b},     {&RemoteControl::next, c},     {&RemoteControl::next, a},
        {&RemoteControl::previous, c}, {&RemoteControl::previous, b},
    };
    for (const auto& [move, file] : moves) {
        (remote().*move)();
        EXPECT_EQ(engine()->file, file);
        EXPECT_EQ(engine()->state, State::Running);
        // The row selected in the name list is looked up in the path list, so this also shows that
        // the two lists are still in step.
        EXPECT_EQ(w().List2->item(listIndex(w().List1))->text(), file);
        EXPECT_EQ(control->state().title, QFileInfo(file).fileName());
    }
}

TEST_F(RemoteTransportTest, SeekingKeepsWithinTheFileAndTheReadoutsFollowAtOnce) {
    play(1.0);
    remote().seekTo(12.5);
    EXPECT_DOUBLE_EQ(engine()->position, 12.5);
    EXPECT_EQ(w().txtelapse->text(), "12.5");
    // No timer tick is run between the seek and these checks. The clock shows whole seconds, so
    // 12.5 reads as 12.
    EXPECT_EQ(w().LabTimeLeft->text(), "00:00:12");
    remote().seekBy(-5);
    EXPECT_DOUBLE_EQ(engine()->position, 7.5);
    remote().seekBy(-60);
    // 7.5 - 60 would be -52.5 and stops at 0; from there +600 stops at the track's 30 s end.
    EXPECT_DOUBLE_EQ(engine()->position, 0);
    remote().seekBy(600);
    EXPECT_DOUBLE_EQ(engine()->position, 30);
    // What is reported is the position reached, in microseconds, not the one asked for. The exact
    // list also shows that opening the files and playing reported no seek.
    EXPECT_EQ(seeks, (std::vector<qint64>{12'500'000, 7'500'000, 0, 30'000'000}));
}

TEST_F(RemoteTransportTest, TheBusSeeksByAnOffsetAndPastTheEndToTheNextTrack) {
    struct Row {
        double from, offsetSeconds, expected;
        QString file;
    };
    // The 30 s track a; the last row goes past its end.
    const Row rows[] = {
        {10, 5, 15, a},
        {10, -20, 0, a},
        {10, 20, 30, a},
        {10, 21, 0 /* not read */, b},
    };
    for (const Row& r : rows) {
        remote().seekTo(r.from);
        remote().seekFromBus(std::llround(r.offsetSeconds * 1e6));
        EXPECT_EQ(engine()->file, r.file) << r.offsetSeconds;
        EXPECT_EQ(engine()->state, State::Running) << r.offsetSeconds;
        // Once the deck has moved on, the expected value of the row means nothing, so only a's
        // position is compared.
        if (r.file == a) {
            EXPECT_DOUBLE_EQ(engine()->position, r.expected) << r.offsetSeconds;
        }
    }
}

TEST_F(RemoteTransportTest, TheBusSetsThePositionOnlyWithinTheTrackItNames) {
    const QString current = control->state().trackId;
    struct Row {
        QString trackId;
        double seconds, expected;
    };
    // From 3 s into the 30 s track.
    const Row rows[] = {
        {current, 12, 12},  {current, 30, 30}, {current, 0, 0},
        {current, -1, 3},   {current, 31, 3},  {QStringLiteral("/org/tarvina/Track/0"), 12, 3},
        {QString(), 12, 3},
    };
    for (const Row& r : rows) {
        // Each row starts from 3 s again, so an ignored request shows as 3 and not as the result
        // of the row before.
        remote().seekTo(3);
        remote().setPositionFromBus(r.trackId, std::llround(r.seconds * 1e6));
        EXPECT_DOUBLE_EQ(engine()->position, r.expected) << r.trackId.toStdString() << r.seconds;
    }
    // The id of a track the deck has left is stale too.
    remote().next();
    ASSERT_EQ(engine()->file, b);
    const double before = engine()->position;
    // 5 s would fit into b's 20 s, so only the outdated id can be the reason for ignoring it.
    remote().setPositionFromBus(current, 5'000'000);
    EXPECT_DOUBLE_EQ(engine()->position, before);
}

TEST_F(RemoteTransportTest, VolumeAndRateGoThroughTheirWheels) {
    remote().setVolume(0.8);
    EXPECT_EQ(w().bvlWHEEL3->Value(), 40);
    // The wheel goes to 0.8 * 50 = 40, and the engine gets 40 * 100 - 5000 = -1000.
    EXPECT_EQ(engine()->volume, -1000);
    EXPECT_EQ(w().LbWav->text(), "80%");
    EXPECT_DOUBLE_EQ(control->state().volume, 0.8);
    remote().setVolume(0);  // the wheel goes no lower than its first step
    EXPECT_EQ(w().bvlWHEEL3->Value(), 1);
    remote().setRate(1.5);
    EXPECT_EQ(w().bvlWHEEL2->Value(), 15);
    EXPECT_DOUBLE_EQ(engine()->rate, 1.5);
    EXPECT_EQ(w().lbl1->text(), "150%");
    // The rate wheel holds tenths: 1.5 is 15, while 9 would be 90 and stops at the top step, 20.
    // The reported limits 0.1 and 2.0 are its steps 1 and 20.
    remote().setRate(9);
    EXPECT_EQ(w().bvlWHEEL2->Value(), 20);
    const DeckState s = control->state();
    EXPECT_DOUBLE_EQ(s.minimumRate, 0.1);
    EXPECT_DOUBLE_EQ(s.maximumRate, 2.0);
}

TEST_F(RemoteTransportTest, VolumeAndRatePastTheirRangeStopAtTheNearEndAndNaNIsIgnored) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double asked;
        int volumeWheel, rateWheel;  // -1: unchanged
    };
    // 1e308 is finite, but scaling it by 50 or 10 overflows a double. A limit has to apply before
    // the value becomes an integer, since converting one out of range is undefined.
    const Case cases[] = {
        {inf, 50, 20}, {1e308, 50, 20}, {-inf, 1, 1}, {-1e308, 1, 1}, {nan, -1, -1},
    };
    for (const Case& k : cases) {
        // Puts the wheels at 0.6 * 50 = 30 and 1.2 * 10 = 12, the values NaN has to leave alone.
        remote().setVolume(0.6);
        remote().setRate(1.2);
        remote().setVolume(k.asked);
        remote().setRate(k.asked);
        EXPECT_EQ(w().bvlWHEEL3->Value(), k.volumeWheel < 0 ? 30 : k.volumeWheel) << k.asked;
        EXPECT_EQ(w().bvlWHEEL2->Value(), k.rateWheel < 0 ? 12 : k.rateWheel) << k.asked;
    }
}

TEST_F(RemoteTransportTest, EveryChangeIsPushedWhateverCausedItAndPlayingPushesNothing) {
    // Forgets what opening the files pushed, so only later changes count.
    states.clear();
    play(3.0);  // the position moves, the reels turn: nothing for the desktop to hear of
    EXPECT_TRUE(states.empty());

    w().pressKey(DeckKey::Pause);  // the mouse's path
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().playbackStatus, "Paused");

    w().bvlWHEEL3->SetValue(20);
    EXPECT_DOUBLE_EQ(states.back().volume, 0.4);

    w().Timer6_Timer();  // nothing changes while paused
    const size_t before = states.size();
    w().clear_Click();
    EXPECT_GT(states.size(), before);
    EXPECT_FALSE(states.back().canGoNext);

    // Clearing the list leaves the loaded track: the state still carries a's id, address and 30 s
    // length, although there is no next entry.
    const DeckState s = states.back();
    EXPECT_EQ(s.trackId, "/org/tarvina/Track/1");
    EXPECT_EQ(s.url, QUrl::fromLocalFile(a).toString());
    EXPECT_EQ(s.lengthUs, 30'000'000);
    EXPECT_TRUE(s.canSeek);
}

TEST_F(RemoteTransportTest, TheAutomaticAdvanceGivesTheNextTrackAFreshId) {
    remote().seekTo(29.9);
    // 29.9 s plus one second of play passes a's 30 s end. The deck moves on by itself, and the id
    // goes from 1 to 2 as with a track chosen by hand.
    play(1.0);
    EXPECT_EQ(engine()->file, b);
    EXPECT_EQ(control->state().trackId, "/org/tarvina/Track/2");
    EXPECT_EQ(control->state().playbackStatus, "Playing");
}

}  // namespace
}  // namespace tarvina::testing
