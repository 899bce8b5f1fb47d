#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <set>

#include "player_fixture.h"

namespace tarvina::testing {
namespace {

using State = SimEngine::State;

class PlaybackTest : public PlayerTest {
  protected:
    void loadAndPlay(double duration, bool video = false) {
        file = addMedia(video ? "clip.avi" : "song.mp3", duration, video);
        start();
        chooseFiles({file});
        doubleClick(0);
    }
    QString file;
};

TEST_F(PlaybackTest, DoubleClickLoadsAFreshInstanceOneSecondInAndPlays) {
    loadAndPlay(215.46);
    auto e = engine();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->file, file);
    EXPECT_EQ(e->state, State::Running);
    EXPECT_DOUBLE_EQ(e->position, 1.0);
    EXPECT_DOUBLE_EQ(e->rate, 1.0);
    EXPECT_EQ(e->volume, -2500);  // the volume wheel goes to 25 on the first load
    EXPECT_EQ(w().bvlWHEEL3->Value(), 25);
    EXPECT_EQ(w().LbWav->text(), "50%");
    EXPECT_EQ(w().lbl1->text(), "100%");
    EXPECT_EQ(w().txtlength->text(), "215.46");
    EXPECT_EQ(w().TimeOnly->text(), "00:03:35");
    EXPECT_EQ(w().heldKey(), DeckKey::Play);
    EXPECT_TRUE(w().GUI_Button1[3]->selected());
    EXPECT_TRUE(w().Timer6->Enabled());
    EXPECT_EQ(w().Timer6->Interval(), 200);
    EXPECT_FALSE(w().picVideoWindow->isVisibleTo(&w()));
    EXPECT_TRUE(w().Picture2[2]->isVisibleTo(&w()));
    EXPECT_NEAR(w().SliderBlue1[0]->barWidthTwips(), w().SliderBlue1[0]->width() * 15 * 0.01, 15);

    // The same entry again: a new instance, back at one second, the old one gone.
    e.reset();
    play(3);
    const int made = world->created();
    doubleClick(0);
    EXPECT_EQ(world->created(), made + 1);
    EXPECT_EQ(world->alive(), 1);
    EXPECT_DOUBLE_EQ(engine()->position, 1.0);
}

TEST_F(PlaybackTest, PlaysToTheEndThenTheNextEntryAndWrapsToTheFirst) {
    const QString a = addMedia("a.mp3", 3), b = addMedia("b.wav", 2);
    start();
    chooseFiles({a, b});
    doubleClick(0);
    play(1.6);
    EXPECT_EQ(engine()->file, a);
    play(1.0);
    EXPECT_EQ(engine()->file, b);
    EXPECT_EQ(listIndex(w().List1), 1);
    EXPECT_EQ(listIndex(w().List2), 1);
    EXPECT_EQ(engine()->state, State::Running);
    play(1.5);
    EXPECT_EQ(engine()->file, a);  // after the last, the first
    EXPECT_EQ(listIndex(w().List1), 0);
    EXPECT_EQ(world->alive(), 1);
}

TEST_F(PlaybackTest, TheSameFileListedTwiceIsNotSkippedAfterTheFirstEnds) {
    const QString a = addMedia("a.mp3", 3), b = addMedia("b.mp3", 5);
    start();
    chooseFiles({a, a, b});
    doubleClick(0);
    play(2.5);  // the first copy ends at the 2.0 s tick
    ASSERT_EQ(listIndex(w().List1), 1);
    // A reel tick before the next 500 ms refresh must see the new file's own position.
    w().Timer6_Timer();
    EXPECT_EQ(listIndex(w().List1), 1);
    EXPECT_EQ(engine()->file, a);
    EXPECT_EQ(engine()->state, State::Running);
}

TEST_F(PlaybackTest, AnEntryThatCannotBeLoadedIsPassedOver) {
    const QString a = addMedia("a.mp3", 3), c = addMedia("c.mp3", 4);
    const QString broken = mediaDir.path() + "/broken.mp3";  // unknown to the engine
    start();
    chooseFiles({a});
    OpenFileSelection more{mediaDir.path(), {"broken.mp3", "c.mp3"}};
    dialog.answers.push_back(more);
    w().Picture2_Click(0);
    doubleClick(1);
    EXPECT_EQ(w().currentFile, broken);
    EXPECT_TRUE(w().GUI_Button1[3]->selected());  // the key still goes down
    w().Timer6_Timer();
    EXPECT_EQ(engine()->file, c);
}

TEST_F(PlaybackTest, AWholePassWithoutAPlayableEntryStopsTheDeck) {
    // On disk, but none of them is anything the engine can play.
    for (const char* name : {"noise.mp3", "noise.avi", "empty.wav"}) {
        QFile f(mediaDir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    start();
    chooseFiles({mediaDir.path() + "/noise.mp3", mediaDir.path() + "/noise.avi",
                 mediaDir.path() + "/empty.wav"});
    const int made = world->created();
    doubleClick(0);
    play(6);
    EXPECT_EQ(world->created() - made, 3);  // each entry loaded once
    EXPECT_FALSE(w().Timer6->Enabled());
    EXPECT_EQ(w().heldKey(), DeckKey::Stop);  // as after the stop key
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(w().GUI_Button1[k]->selected()) << k;

    // Play starts another pass, and a playable entry among them plays on as always.
    const QString good = addMedia("good.mp3", 2);
    chooseFiles({good});
    w().Command2_Click();
    w().pressKey(DeckKey::Play);
    play(1);
    EXPECT_EQ(w().currentFile, good);
    const int round = world->created();
    play(6);
    EXPECT_TRUE(w().Timer6->Enabled());
    EXPECT_GE(world->created() - round, 8);  // round after round, as long as one entry plays
}

TEST_F(PlaybackTest, RewindStepsBackToTheStartAndPressesStop) {
    loadAndPlay(10);
    play(2);
    w().pressKey(DeckKey::Rewind);
    EXPECT_TRUE(w().Timer2->Enabled());
    EXPECT_EQ(w().Timer6->Interval(), 50);
    EXPECT_EQ(engine()->state, State::Running);
    w().Timer2_Timer();
    EXPECT_NEAR(engine()->position, 2.8, 1e-9);  // 0.2 s back per tick
    play(3);
    EXPECT_DOUBLE_EQ(engine()->position, 0.0);
    EXPECT_EQ(engine()->state, State::Stopped);
    EXPECT_EQ(w().heldKey(), DeckKey::Stop);
    EXPECT_FALSE(w().Timer2->Enabled());
    EXPECT_FALSE(w().Timer6->Enabled());
    EXPECT_EQ(w().reelFrame, 1);
}

TEST_F(PlaybackTest, FastForwardDuringRewindKeepsSteppingBackUntilStopRestores) {
    loadAndPlay(10);
    play(2);
    w().pressKey(DeckKey::Rewind);
    w().pressKey(DeckKey::Forward);
    EXPECT_DOUBLE_EQ(engine()->rate, 2.2);
    EXPECT_EQ(engine()->volume, 25 * 100 - 7000);  // 20 dB below normal play
    EXPECT_TRUE(w().Timer2->Enabled());
    EXPECT_EQ(w().heldKey(), DeckKey::Forward);
    play(8);
    EXPECT_EQ(engine()->state, State::Stopped);
    EXPECT_DOUBLE_EQ(engine()->rate, 1.0);
    EXPECT_EQ(engine()->volume, -2500);
}

TEST_F(PlaybackTest, PauseAlternatesWhilePlayWasHeld) {
    loadAndPlay(30);
    w().pressKey(DeckKey::Pause);
    EXPECT_EQ(engine()->state, State::Paused);
    EXPECT_FALSE(w().Timer6->Enabled());
    EXPECT_EQ(w().heldKey(), DeckKey::Pause);
    w().pressKey(DeckKey::Pause);
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_TRUE(w().Timer6->Enabled());
    w().pressKey(DeckKey::Pause);
    EXPECT_EQ(engine()->state, State::Paused);
}

TEST_F(PlaybackTest, AfterStopTwoPausePressesStartPlayback) {
    loadAndPlay(30);
    w().pressKey(DeckKey::Stop);
    w().pressKey(DeckKey::Pause);
    EXPECT_EQ(engine()->state, State::Stopped);  // only makes 5 the held key
    EXPECT_EQ(w().heldKey(), DeckKey::Pause);
    w().pressKey(DeckKey::Pause);
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_TRUE(w().Timer6->Enabled());
}

TEST_F(PlaybackTest, OpenKeyStopsAndOpensTheLidInTwoSteps) {
    loadAndPlay(30);
    w().pressKey(DeckKey::Open);
    EXPECT_EQ(engine()->state, State::Stopped);
    EXPECT_TRUE(w().Picture2[1]->isVisibleTo(&w()));
    EXPECT_FALSE(w().Picture2[2]->isVisibleTo(&w()));
    EXPECT_TRUE(w().Timer3->Enabled());
    EXPECT_TRUE(w().Timer6->Enabled());  // the reels' timer keeps its state
    EXPECT_FALSE(w().GUI_Button1[3]->selected());
    w().Timer3_Timer();
    EXPECT_TRUE(w().Picture2[0]->isVisibleTo(&w()));
    EXPECT_FALSE(w().Picture2[1]->isVisibleTo(&w()));
    EXPECT_FALSE(w().Timer3->Enabled());
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(w().GUI_Button1[i]->Enabled());
}

TEST_F(PlaybackTest, ReelsTurnForwardsInPlayAndBackwardsInRewind) {
    loadAndPlay(60);
    auto front = [&] {
        // The reel picture raised last is the one on top of its siblings.
        const QObjectList& kids = w().Picture2[2]->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            for (int i = 1; i <= 3; ++i) {
                if (*it == w().Image1[i]) return i;
            }
        }
        return 0;
    };
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        w().Timer6_Timer();
        seen.push_back(front());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(w().reelFrame, 2);
    w().pressKey(DeckKey::Rewind);
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        w().Timer6_Timer();
        seen.push_back(front());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 3, 2}));
}

// Every widget painted while it is installed.
class PaintLog : public QObject {
  public:
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted.insert(watched);
        return false;
    }
    std::set<QObject*> painted;
};

TEST_F(PlaybackTest, TicksRepaintOnlyWhatChanged) {
    loadAndPlay(60);
    // The reel timer's own clock goes on ticking meanwhile; only the step below may move a reel.
    const std::function<void()> reelStep = w().Timer6->onTimer;
    w().Timer6->onTimer = [] {};
    // The window's first paint, and the list's delayed layout after the double-click: until
    // nothing has been painted for a while (a busy machine takes longer).
    PaintLog log;
    QElapsedTimer waited;
    QElapsedTimer quiet;
    waited.start();
    quiet.start();
    while (quiet.elapsed() < 300 && waited.elapsed() < 5000) {
        log.painted.clear();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!log.painted.empty()) quiet.restart();
    }
    log.painted.clear();
    // The reel that comes forward, and nothing around it (the timer's own handler: the step is
    // painted at the frame it gives the deck's display).
    reelStep();
    QCoreApplication::processEvents();
    QObject* front = w().Picture2[2]->children().last();
    EXPECT_TRUE(front == w().Image1[1] || front == w().Image1[2] || front == w().Image1[3]);
    EXPECT_EQ(log.painted, (std::set<QObject*>{front}));
    // The same position again: the bars and readouts stay as they are (the paint above shows
    // that a change would have been seen).
    log.painted.clear();
    w().Timer1_Timer();
    w().Timer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.painted.empty());
    w().Timer6->onTimer = reelStep;
}

TEST_F(PlaybackTest, SeekingFromEitherBarGoesToWholeSeconds) {
    loadAndPlay(215.46);
    int32_t half = 50;
    w().SliderBlue1_ValueChanged(0, half);
    EXPECT_DOUBLE_EQ(engine()->position, 107.0);
    int32_t quarter = 25;
    w().SliderBlue1_ValueChanged(1, quarter);
    EXPECT_DOUBLE_EQ(engine()->position, 53.0);  // round(5386.5) = 5386, / 100 = 53
    w().Timer1_Timer();
    EXPECT_EQ(w().txtelapse->text(), "53");
    EXPECT_EQ(w().LabTimeLeft->text(), "00:00:53");
    EXPECT_EQ(w().LabTimeUsed->text(), "00:02:42");
    // 24 per cent of the track; the bar moves in whole pixels.
    EXPECT_NEAR(w().SliderBlue1[0]->barWidthTwips(), w().SliderBlue1[0]->width() * 15 * 0.24, 15);
}

TEST_F(PlaybackTest, TheWheelsDriveVolumeSpeedAndBalance) {
    loadAndPlay(60);
    auto set = [&](bvlWHEEL* wheel, int16_t v, void (frmdshow::*handler)()) {
        wheel->SetValue(v);
        (w().*handler)();
    };
    set(w().bvlWHEEL2, 1, &frmdshow::bvlWHEEL2_Change);
    EXPECT_EQ(w().lbl1->text(), "10%");
    EXPECT_DOUBLE_EQ(engine()->rate, 0.1);
    set(w().bvlWHEEL2, 20, &frmdshow::bvlWHEEL2_Change);
    EXPECT_EQ(w().lbl1->text(), "200%");
    EXPECT_DOUBLE_EQ(engine()->rate, 2.0);
    set(w().bvlWHEEL3, 50, &frmdshow::bvlWHEEL3_Change);
    EXPECT_EQ(engine()->volume, 0);
    EXPECT_EQ(w().LbWav->text(), "100%");
    set(w().bvlWHEEL3, 1, &frmdshow::bvlWHEEL3_Change);
    EXPECT_EQ(engine()->volume, -4900);
    EXPECT_EQ(w().LbWav->text(), "2%");
    EXPECT_EQ(w().volumeValue, 1);
    set(w().bvlWHEEL1, -10, &frmdshow::bvlWHEEL1_Change);
    EXPECT_EQ(engine()->balance, -5000);
    set(w().bvlWHEEL1, 10, &frmdshow::bvlWHEEL1_Change);
    EXPECT_EQ(engine()->balance, 5000);
    // A new track plays at normal speed until the next play or stop applies the wheel again.
    doubleClick(0);
    EXPECT_EQ(engine()->volume, -4900);
    EXPECT_DOUBLE_EQ(engine()->rate, 2.0);  // the play key applied the speed wheel
    EXPECT_EQ(w().lbl1->text(), "200%");
}

TEST_F(PlaybackTest, VolumeTurnedBeforeAnyTrackIsTheVolumeOfTheFirst) {
    file = addMedia("a.mp3", 20);
    start();
    w().bvlWHEEL3->SetValue(40);
    w().bvlWHEEL3_Change();
    EXPECT_EQ(w().LbWav->text(), "80%");
    EXPECT_EQ(w().volumeValue, 40);
    chooseFiles({file});
    doubleClick(0);
    EXPECT_EQ(engine()->volume, -1000);
}

TEST_F(PlaybackTest, PlayWithNothingLoadedLoadsTheFirstEntryAtTheFirstReelTick) {
    file = addMedia("a.mp3", 20);
    start();
    chooseFiles({file});
    w().Command2_Click();
    w().pressKey(DeckKey::Play);
    EXPECT_TRUE(w().Timer6->Enabled());
    w().Timer6_Timer();  // no elapsed text yet: taken as the end of a track
    ASSERT_TRUE(engine());
    EXPECT_EQ(engine()->file, file);
    EXPECT_EQ(engine()->state, State::Running);
}

TEST_F(PlaybackTest, KeysWithAnEmptyPlaylistAndNoFileDoNoHarm) {
    start();
    w().pressKey(DeckKey::Open);
    for (DeckKey k : {DeckKey::Rewind, DeckKey::Stop, DeckKey::Play, DeckKey::Forward,
                      DeckKey::Pause, DeckKey::Play})
        w().pressKey(k);
    w().Timer2_Timer();  // no position: the rewind ends at once
    EXPECT_EQ(w().heldKey(), DeckKey::Stop);
    w().pressKey(DeckKey::Play);
    w().Timer6_Timer();  // end-of-track path on an empty playlist
    EXPECT_TRUE(w().GUI_Button1[3]->selected());
    EXPECT_EQ(w().currentFile, "");
    w().Timer1_Timer();
    EXPECT_EQ(w().LabTimeUsed->text(), "Time Used ");
    int32_t v = 50;
    w().SliderBlue1_ValueChanged(0, v);
    w().pressKey(static_cast<DeckKey>(7));  // no such key
    EXPECT_EQ(w().lastKey, 7);
}

TEST_F(PlaybackTest, NumbersUseTheLocaleDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    loadAndPlay(215.46);
    EXPECT_EQ(w().txtlength->text(), QString::fromUtf8("215,46"));
    engine()->position = 0.4;
    w().Timer1_Timer();
    EXPECT_EQ(w().txtelapse->text(), QString::fromUtf8("0,4"));
    EXPECT_EQ(w().LabTimeLeft->text(), "00:00:00");
    EXPECT_EQ(w().LabTimeUsed->text(), "00:03:35");  // 215,46 - 0,4 read back as numbers
    engine()->position = 215.46;
    w().Timer1_Timer();
    EXPECT_EQ(w().txtelapse->text(), w().txtlength->text());
}

TEST_F(PlaybackTest, VideoShowsInThePanel) {
    loadAndPlay(10, true);
    EXPECT_NE(w().videoStyle, 0);
    EXPECT_TRUE(w().picVideoWindow->isVisibleTo(&w()));
    EXPECT_EQ(engine()->videoRect, QRect(0, 0, 240, 180));
    EXPECT_EQ(engine()->owner, w().picVideoWindow);
    EXPECT_TRUE(engine()->cursorHidden);
}

TEST(FormatHMS, ClockTextOfSeconds) {
    struct Case {
        double seconds;
        const char* text;
        double truncated;
    };
    const Case cases[] = {
        {0.4, "00:00:00", 0},
        {0.99, "00:00:00", 0},
        {1, "00:00:01", 1},
        {59.9, "00:00:59", 59},
        {3725.5, "01:02:05", 3725},
        {86399, "23:59:59", 86399},
        {86400 + 61, "24:01:01", 86461},
        {89999.9, "24:59:59", 89999},
        {90000, "24:59:59", 90000},
        {200000, "24:59:59", 200000},
    };
    for (const Case& c : cases) {
        double s = c.seconds;
        EXPECT_EQ(frmdshow::FormatHMS(s), QString(c.text)) << c.seconds;
        EXPECT_EQ(s, c.truncated);
    }
}

}  // namespace
}  // namespace tarvina::testing
