#include <QTest>

#include "player/window_mover.h"
#include "player_fixture.h"

namespace tarvina::testing {
namespace {

using State = SimEngine::State;

class FullScreenTest : public PlayerTest {
  protected:
    // Also starts the window, so a test using it must not call start() itself, and must set up the
    // screen beforehand.
    void loadVideo() {
        const QString clip = addMedia("clip.avi", 60, true);
        start();
        chooseFiles({clip});
        doubleClick(0);
    }
};

TEST_F(FullScreenTest, SwitchesInAndOutOnA1024By768Screen) {
    loadVideo();
    // Taken while the jolt from the start is still out, one pixel right of the resting place;
    // Timer5's tick at the end takes it back.
    const int leftBefore = w().x();
    w().Command1_Click();
    EXPECT_TRUE(w().isMaximized());
    EXPECT_NE(w().fullScreen, 0);
    EXPECT_FALSE(w().Check1->isChecked());
    // The picture starts 20 pixels down and is 25 shorter than the window: 768 - 25 = 743, which
    // leaves 5 pixels below it.
    EXPECT_EQ(engine()->videoRect, QRect(0, 20, 1024, 743));
    EXPECT_EQ(engine()->owner, &w());
    EXPECT_TRUE(w().Frame1->isVisibleTo(&w()));
    EXPECT_EQ(w().Frame1->width(), 1024);
    // Worked out in twips, 15 to a pixel: 1024 * 15 - 2250 = 13110, and 13110 / 15 = 874 pixels,
    // 150 less than the window.
    EXPECT_EQ(w().SliderBlue1[1]->width(), (1024 * 15 - 2250) / 15);
    EXPECT_TRUE(w().isVisible());

    w().Picture3_Click(0);
    EXPECT_FALSE(w().isMaximized());
    EXPECT_EQ(w().fullScreen, 0);
    EXPECT_TRUE(w().Check1->isChecked());
    EXPECT_FALSE(w().Frame1->isVisibleTo(&w()));
    // Back on the deck the picture returns to its small size, and its owner is again
    // picVideoWindow instead of the whole window.
    EXPECT_EQ(engine()->videoRect, QRect(0, 0, 240, 180));
    EXPECT_EQ(engine()->owner, w().picVideoWindow);
    EXPECT_EQ(w().size(), QSize(502, 469));
    ASSERT_TRUE(w().Timer5->Enabled());
    w().Timer5_Timer();
    EXPECT_FALSE(w().Timer5->Enabled());
    EXPECT_LT(w().x(), leftBefore);  // 10 twips further left: the pixel before
    EXPECT_GE(w().x(), leftBefore - 1);
}

// The switch appears at once without the window leaving the screen (an unmap and a map would wait
// on the window manager twice), and the deck paints again afterwards.
TEST_F(FullScreenTest, SwitchesWithoutLeavingTheScreenAndPaintsAfterwards) {
    loadVideo();
    QWidget& deck = w();
    // The filter sits on the deck alone, so it counts the window's own events and not its
    // children's. It returns false to let them through.
    struct Watch : QObject {
        int hides = 0;
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) ++hides;
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } watch;
    deck.installEventFilter(&watch);
    for (const char* way : {"in", "out"}) {
        SCOPED_TRACE(way);
        watch.hides = watch.paints = 0;
        // The same click toggles: the first pass goes in, the second comes out.
        w().WindowState_Click();
        EXPECT_EQ(watch.hides, 0);
        EXPECT_TRUE(deck.isVisible());
        // Updates left disabled after the switch would keep the deck from painting again.
        EXPECT_TRUE(deck.updatesEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&] { return watch.paints > 0; }, 2000));
    }
    deck.removeEventFilter(&watch);
}

// However often play starts within Timer5's interval, and however often full screen comes and
// goes, the deck ends where it stood; each start still jolts it.
TEST_F(FullScreenTest, TheDeckStaysWhereItStoodThroughJoltsAndFullScreen) {
    loadVideo();
    // Ends the jolt from loadVideo first, so that home is the resting place.
    w().Timer5_Timer();
    const QPoint home = w().pos();
    for (int starts : {1, 2, 30, 100}) {
        // Starts before the tick must not add up: after 100 of them the window is still one pixel
        // from home, not 100.
        for (int i = 0; i < starts; ++i) {
            w().pressKey(DeckKey::Play);
            EXPECT_EQ(w().x(), home.x() + 1);  // the jolt, 10 twips: a pixel
        }
        w().Timer5_Timer();
        EXPECT_EQ(w().pos(), home) << starts << " starts";
    }
    // Many trips, so that even a drift of one pixel per trip would show at the end.
    for (int trip = 0; trip < 20; ++trip) {
        w().Command1_Click();
        w().Timer5_Timer();  // ticks while maximized do nothing
        w().Command1_Click();
        w().Timer5_Timer();
    }
    EXPECT_EQ(w().pos(), home);
    w().pressKey(DeckKey::Play);
    // The place to return to must be the one without the jolt, or the deck would come back one
    // pixel off.
    w().Command1_Click();  // full screen while the jolt is still out
    w().Command1_Click();
    w().Timer5_Timer();
    EXPECT_EQ(w().pos(), home);
}

TEST_F(FullScreenTest, TheStartIsCentredWithTheCornerOnTheScreen) {
    struct Case {
        QRect available;
        QPoint at;
    };
    // The window is centred in the available area but never starts left of or above its corner.
    // Second case: (1280 - 502) / 2 = 389, and 30 + (738 - 469) / 2 = 164 in whole numbers. In the
    // last the deck is larger both ways, so it sits at the corner itself.
    const Case cases[] = {
        {QRect(0, 0, 1024, 768), QPoint(261, 149)},  // (1024 - 502) / 2, (768 - 469) / 2
        {QRect(0, 30, 1280, 738), QPoint(389, 164)},
        {QRect(0, 0, 640, 400), QPoint(69, 0)},  // 1280 x 800 at scale 2: shorter than the deck
        {QRect(100, 50, 400, 300), QPoint(100, 50)},
    };
    for (const Case& k : cases) {
        screen.available = k.available;
        // The place is chosen at the start, so each case needs a new window made after the screen
        // has changed.
        window.reset();
        start();
        EXPECT_EQ(w().pos(), k.at) << k.available.width() << "x" << k.available.height();
    }
}

TEST_F(FullScreenTest, ASongAfterAVideoInFullScreenShowsNoneOfTheControlsOutside) {
    const QString clip = addMedia("clip.avi", 60, true), song = addMedia("song.mp3", 60);
    start();
    chooseFiles({clip, song});
    doubleClick(0);
    w().Command1_Click();
    doubleClick(1);  // the picture no longer covers what lies beyond the deck's edge
    ASSERT_TRUE(w().isMaximized());
    for (QWidget* outside : {static_cast<QWidget*>(w().Command2), static_cast<QWidget*>(w().Check1),
                             static_cast<QWidget*>(w().Command4), static_cast<QWidget*>(w().List2)})
        EXPECT_FALSE(outside->isVisibleTo(&w())) << outside->metaObject()->className();
}

// Below a desktop's panel the maximized window is shorter than the screen; the picture fits the
// window, and follows when the desktop settles the window's size later.
TEST_F(FullScreenTest, BelowAPanelThePictureFitsTheWindowNotTheScreen) {
    // A panel of 32 pixels at the top leaves 900 - 32 = 868 for the window.
    screen.w = 1200;
    screen.h = 900;
    screen.available = QRect(0, 32, 1200, 868);
    loadVideo();
    w().Command1_Click();
    EXPECT_EQ(w().geometry(), QRect(0, 32, 1200, 868));
    // Measured from the window's height: 868 - 25 = 843. Taking the screen's 900 would give 875,
    // past the lower edge.
    EXPECT_EQ(engine()->videoRect, QRect(0, 20, 1200, 843));
    EXPECT_EQ(w().Frame1->width(), 1200);
    EXPECT_EQ(w().SliderBlue1[1]->width(), (1200 * 15 - 2250) / 15);

    // Plays the desktop's later change of size: 850 - 25 = 825, without a new click on the deck.
    w().resize(1180, 850);
    EXPECT_EQ(engine()->videoRect, QRect(0, 20, 1180, 825));
    EXPECT_EQ(w().Frame1->width(), 1180);
    // Loading again must use the window's present size, not the one it had on entering full
    // screen.
    doubleClick(0);
    EXPECT_EQ(engine()->videoRect, QRect(0, 20, 1180, 825));

    w().WindowState_Click();
    EXPECT_EQ(engine()->videoRect, QRect(0, 0, 240, 180));
    EXPECT_EQ(w().size(), QSize(502, 469));
}

TEST_F(FullScreenTest, ATrackLoadedWhileFullScreenIsPlacedFullScreen) {
    loadVideo();
    w().Command1_Click();
    const QRect screenArea = w().geometry();
    // The window is already maximized here, so this load has to place the picture by itself.
    doubleClick(0);
    EXPECT_EQ(w().geometry(), screenArea);  // the play key's jolt leaves a maximized window alone
    EXPECT_EQ(engine()->videoRect, QRect(0, 20, 1024, 743));
    EXPECT_EQ(engine()->owner, &w());
}

TEST_F(FullScreenTest, OnlyAFileWithVideoCanGoFullScreen) {
    start();
    // Nothing is loaded yet, so the switch must have no effect.
    w().Command1_Click();
    EXPECT_FALSE(w().isMaximized());
    const QString song = addMedia("song.mp3", 60);
    chooseFiles({song});
    doubleClick(0);
    EXPECT_EQ(w().videoStyle, 0);
    // Both ways in are tried, the button and the picture.
    w().Command1_Click();
    w().Picture3_Click(0);
    EXPECT_FALSE(w().isMaximized());
    EXPECT_EQ(w().fullScreen, 0);
}

TEST_F(FullScreenTest, ASoundOnlyTrackReachedWhileFullScreenStillLetsTheUserBack) {
    const QString clip = addMedia("clip.avi", 2, true), song = addMedia("song.mp3", 60);
    start();
    chooseFiles({clip, song});
    doubleClick(0);
    w().Command1_Click();
    ASSERT_TRUE(w().isMaximized());
    // Playback starts 1 s in, so 1.6 s more carries the 2 s clip past its end.
    play(1.6);  // the clip ends; the song follows by itself
    ASSERT_EQ(engine()->file, song);
    EXPECT_EQ(w().videoStyle, 0);
    // The test for video guards the way in, not the way out; otherwise the user would be held in
    // full screen by a song.
    w().Picture3_Click(0);
    EXPECT_FALSE(w().isMaximized());
    EXPECT_EQ(w().fullScreen, 0);
    w().Command1_Click();  // and no way in with a sound-only track
    EXPECT_FALSE(w().isMaximized());
}

TEST_F(FullScreenTest, BarPauseWithPlayHeldPausesAndPlayResumes) {
    loadVideo();
    w().Command1_Click();
    w().pause_Click();
    EXPECT_EQ(engine()->state, State::Paused);
    // The double click left Play held. The bar's pause lets that key up, and play_Click resumes
    // from the pause.
    EXPECT_FALSE(w().GUI_Button1[3]->selected());
    w().play_Click();
    EXPECT_EQ(engine()->state, State::Running);
}

TEST_F(FullScreenTest, BarPauseWithoutPlayReleasesThePauseKeyUnlessAKeyComesFirst) {
    loadVideo();
    w().pressKey(DeckKey::Pause);  // paused: 5 is held
    w().GUI_Button1[5]->position_MouseDown();
    w().pause_Click();
    // With the deck already paused, the bar's pause does not resume it; it arms Timer4 to let the
    // key up.
    EXPECT_EQ(engine()->state, State::Paused);
    EXPECT_TRUE(w().Timer4->Enabled());
    w().Timer4_Timer();
    EXPECT_FALSE(w().GUI_Button1[5]->selected());
    // The handler turns its timer off, so one press of the bar gives one release.
    EXPECT_FALSE(w().Timer4->Enabled());

    w().GUI_Button1[5]->position_MouseDown();
    w().pause_Click();
    w().pressKey(DeckKey::Pause);  // a key within the 200 ms cancels the release
    // The handler is called directly, whether or not the timer is still on, and must leave the
    // newly pressed key down.
    w().Timer4_Timer();
    EXPECT_TRUE(w().GUI_Button1[5]->selected());
}

TEST_F(FullScreenTest, RecordKeyStartsTheFirstRecorderFoundEachTime) {
    start();
    launcher.available = {"audacity", "gnome-sound-recorder"};
    w().GUI_Button2_MouseDown(1, 0, 0, 0);
    w().GUI_Button2_MouseDown(2, 0, 0, 0);
    // The deck's own order of preference decides, not the order of the available list, where
    // audacity comes first. Programs that are missing are tried and passed over.
    EXPECT_EQ(launcher.started, (QStringList{"gnome-sound-recorder", "gnome-sound-recorder"}));
    EXPECT_EQ(launcher.tried.first(), "sndrec32.exe");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FullScreenTest, RecordKeyWithNoRecorderSaysSoAndChangesNothing) {
    start();
    w().GUI_Button2_MouseDown(1, 0, 0, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("звукозаписи")));
    // A failed start leaves the held key as it was.
    EXPECT_EQ(w().heldKey(), DeckKey::Open);
}

TEST_F(FullScreenTest, DraggingMovesTheWindowExceptWhenMaximized) {
    loadVideo();
    w().Command1_Click();
    // A maximized window must not start to follow the mouse.
    w().Picture1_MouseDown(2, 0, 10, 10);
    EXPECT_FALSE(w().windowMover().following());
    w().Picture3_Click(0);
    // Offscreen there is no system move, so the window follows the mouse itself.
    w().Picture2_MouseDown(0, 1, 0, 10, 10);
    EXPECT_FALSE(w().windowMover().following());
    // The same press on index 0 did nothing; index 2 starts the move.
    w().Picture2_MouseDown(2, 1, 0, 10, 10);
    EXPECT_TRUE(w().windowMover().following());
}

TEST_F(FullScreenTest, OnlyTheDeckAndTheClosedCassetteMoveTheWindowWhenPressed) {
    start();
    // The presses below go to the native window, which has to be on the screen to take them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    struct Place {
        QWidget* on;
        QPoint at;  // in `on`'s pixels
        bool moves;
    };
    const Place places[] = {
        {w().Picture1, {20, 20}, true},  // the speaker grille
        {w().Picture2[2], {10, 10}, true},
        {w().Image1[3], w().Image1[3]->rect().center(), false},
        {w().Label1[0], w().Label1[0]->rect().center(), false},
        {w().Label1[2], w().Label1[2]->rect().center(), false},
        {w().LbWav, w().LbWav->rect().center(), false},
        {w().lbl1, w().lbl1->rect().center(), false},
    };
    for (const Place& p : places) {
        // Native events count from the window's corner, so the point is mapped out of the widget's
        // own pixels.
        const QPoint inWindow = p.on->mapTo(&w(), p.at);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(w().windowHandle(), b, {}, inWindow);
            EXPECT_EQ(w().windowMover().following(), p.moves)
                << p.on->metaObject()->className() << " at " << inWindow.x() << "," << inWindow.y();
            QTest::mouseRelease(w().windowHandle(), b, {}, inWindow);
            // The release ends the move; otherwise the next place would begin with the window
            // still following.
            EXPECT_FALSE(w().windowMover().following());
        }
    }
}

}  // namespace
}  // namespace tarvina::testing
