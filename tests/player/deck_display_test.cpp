// The deck's display in the window: what the label says after a load, an auto-advance and an
// unplayable entry; the counter following the position bars; the needle following the sound and
// its timer stopping when the deck stops.
#include <QTest>
#include <QThread>
#include <cmath>

#include "controls/deck_display/vu_scale.h"
#include "player_fixture.h"

namespace tarvina::testing {
namespace {

class DeckDisplayTest : public PlayerTest {
  protected:
    // Runs the level meter's timer as the event loop would, until the condition holds.
    template <class F>
    bool meterUntil(F condition, int limitMs = 3000) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.hasExpired(limitMs)) return false;
            QTest::qWait(20);
        }
        return true;
    }
    double swing() { return w().levelNeedle->swing(); }
};

TEST_F(DeckDisplayTest, TheLabelNamesWhatIsLoadedAlsoAfterTheAdvance) {
    const QString a = addMedia("Первая.mp3", 3), b = addMedia("Second song.wav", 20);
    start();
    EXPECT_TRUE(w().cassetteLabel->shownName().isEmpty());  // blank before the first load
    chooseFiles({a, b});
    doubleClick(0);
    EXPECT_EQ(w().cassetteLabel->shownName(), w().List1->item(0)->text());
    play(2.6);  // a ends, b starts by itself
    ASSERT_EQ(engine()->file, b);
    EXPECT_EQ(w().cassetteLabel->shownName(), w().List1->item(1)->text());
    EXPECT_FALSE(w().cassetteLabel->showsNotice());
}

TEST_F(DeckDisplayTest, AnUnplayableEntryIsNamedAsSuchBeforeTheNextOneThatPlays) {
    const QString a = addMedia("a.mp3", 3), c = addMedia("c.mp3", 4);
    start();
    chooseFiles({a});
    dialog.answers.push_back(OpenFileSelection{mediaDir.path(), {"broken.mp3", "c.mp3"}});
    w().Picture2_Click(0);
    doubleClick(0);
    play(0.6);
    doubleClick(1);  // broken.mp3: unknown to the engine
    EXPECT_TRUE(w().cassetteLabel->showsNotice());
    // The list has no name for a file that is not there; the label gives its file name.
    EXPECT_EQ(w().cassetteLabel->shownName(), "broken.mp3");
    EXPECT_EQ(w().tapeCounter->text().trimmed(), "00:00");
    w().Timer6_Timer();
    ASSERT_EQ(engine()->file, c);
    EXPECT_TRUE(w().cassetteLabel->showsNotice());  // still readable
    QTRY_COMPARE_WITH_TIMEOUT(w().cassetteLabel->shownName(), w().List1->item(2)->text(),
                              CassetteLabel::kNoticeMs + 1000);
    EXPECT_FALSE(w().cassetteLabel->showsNotice());
}

TEST_F(DeckDisplayTest, TheCounterFollowsThePositionAndAClickShowsTheTimeLeft) {
    const QString a = addMedia("a.mp3", 125.5);
    start();
    EXPECT_EQ(w().tapeCounter->text().trimmed(), "00:00");
    chooseFiles({a});
    doubleClick(0);
    play(2.5);  // starts 1 s in
    EXPECT_EQ(w().tapeCounter->text().trimmed(), "00:03");
    EXPECT_TRUE(w().tapeCounter->toolTip().contains("02:05"));
    QTest::mouseClick(w().tapeCounter, Qt::LeftButton);
    EXPECT_EQ(w().tapeCounter->text().trimmed(), "-02:02");  // 122 s left
    // A seek from the bar while paused: the counter goes with it.
    w().pressKey(DeckKey::Pause);
    int32_t half = 50;
    w().SliderBlue1_ValueChanged(0, half);
    w().Timer1_Timer();
    EXPECT_EQ(w().tapeCounter->text().trimmed(), "-01:04");  // 63.5 s left
    // The readouts of the hidden time panel keep doing what they did.
    EXPECT_EQ(w().LabTimeLeft->text(), "00:01:02");
}

TEST_F(DeckDisplayTest, TheNeedleFollowsTheSoundAfterTheVolumeAndRestsWhenTheDeckStops) {
    const QString a = addMedia("a.mp3", 100);
    // Loud for the first 50 s, then nearly silent.
    world->loudness[a] = [](double at) { return at < 50 ? 0.5 : 0.0005; };
    start();
    EXPECT_FALSE(w().levelMeter->Enabled());  // nothing moves at idle
    chooseFiles({a});
    doubleClick(0);
    w().Timer6->onTimer();  // the deck runs: the meter wakes
    ASSERT_TRUE(w().levelMeter->Enabled());
    // 0.5 at the volume wheel's -25 dB is -31 dBFS, 3 dB below the 0 mark.
    ASSERT_TRUE(meterUntil([&] { return std::abs(swing() - vu::swingForDb(-3)) < 0.02; }));
    const double played = swing();
    // A steady sound: the needle stands, and its frames slow down until it moves again.
    ASSERT_TRUE(meterUntil([&] { return w().levelMeter->Interval() > 100; }));

    w().pressKey(DeckKey::Forward);  // fast forward: 20 dB down
    w().Timer6->onTimer();
    ASSERT_TRUE(meterUntil([&] { return w().levelMeter->Interval() < 100; }));
    ASSERT_TRUE(meterUntil([&] { return swing() < played - 0.3; }));

    w().pressKey(DeckKey::Play);
    w().Timer6->onTimer();
    world->advance(60);  // into the quiet passage
    ASSERT_TRUE(meterUntil([&] { return w().levelNeedle->swing() <= vu::restSwing() + 0.01; }));
    EXPECT_TRUE(w().levelMeter->Enabled());  // still playing

    engine()->SetCurrentPosition(10);  // loud again
    ASSERT_TRUE(meterUntil([&] { return swing() > 0.3; }));
    w().pressKey(DeckKey::Pause);  // pause: the needle falls and its timer stops
    ASSERT_TRUE(meterUntil([&] { return !w().levelMeter->Enabled(); }));
    EXPECT_DOUBLE_EQ(swing(), vu::restSwing());
}

// The needle's frame is drawn at the reels' step, so that the deck goes to the screen once for
// both; its own frames fall in between.
TEST_F(DeckDisplayTest, EachStepOfTheReelsCarriesAFrameOfTheNeedle) {
    const QString a = addMedia("a.mp3", 100);
    world->loudness[a] = [](double) { return 0.5; };
    start();
    chooseFiles({a});
    doubleClick(0);
    w().Timer6->onTimer();
    ASSERT_TRUE(w().levelMeter->Enabled());
    for (int i = 0; i < 3; ++i) {  // rising from its stop; the meter's own timer gets no turn
        const double before = swing();
        QThread::msleep(30);
        w().Timer6->onTimer();
        EXPECT_GT(swing(), before) << "step " << i;
    }
    EXPECT_LT(w().levelMeter->Interval(), w().Timer6->Interval());
}

}  // namespace
}  // namespace tarvina::testing
