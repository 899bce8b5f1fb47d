// The position bar: what it shows, and what it reports while the user presses and drags on it.
#include "controls/position_slider/slider_blue.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "controls/position_slider/slider_bar_picture.h"

namespace tarvina {
namespace {

// The deck's bar: 4455 x 105 twips. Live band: 10 < y < 75, 20 < x < 4425 (4405 while moving).
class Slider : public ::testing::Test {
  protected:
    void SetUp() override {
        top = std::make_unique<QWidget>();
        top->resize(400, 60);
        slider = new SliderBlue(top.get());
        slider->setGeometry(10, 20, 297, 7);
        // Each report is copied as it comes, so the tests can check the number and order of
        // reports as well as their values.
        slider->ValueChanged = [this](int32_t& p) { reports.push_back(p); };
        top->show();
        // The helpers send input to the window handle, which exists only once the window has been
        // shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
    }
    void TearDown() override {
        // Qt keeps the button state for the whole application, and several tests end with a button
        // still held. Without this release the next test would start with that button down.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (QGuiApplication::mouseButtons() & b) release(0, 0, b);
        }
        top.reset();
    }
    // Mouse positions in the slider's pixels.
    QPoint at(int x, int y) const { return slider->geometry().topLeft() + QPoint(x, y); }
    void press(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseMove(top->windowHandle(), at(x, y));
        QTest::mousePress(top->windowHandle(), b, {}, at(x, y));
    }
    void move(int x, int y) { QTest::mouseMove(top->windowHandle(), at(x, y)); }
    void release(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(top->windowHandle(), b, {}, at(x, y));
    }
    // Per cent for a mouse x in pixels, as the bar reports it.
    static int32_t percent(int px) {
        // A pixel is 15 twips and the track is 4455, so this is px * 15 * 100 / 4455, rounded with
        // halves going to the even number. For example, 150 gives 50.505 and so 51, and 1 gives
        // 0.34 and so 0.
        return static_cast<int32_t>(std::nearbyint(px * 1500.0 / 4455));
    }

    std::unique_ptr<QWidget> top;
    SliderBlue* slider = nullptr;
    std::vector<int32_t> reports;
};

TEST_F(Slider, ValueSetsTheBarAsAShareOfTheTrack) {
    struct {
        double value;
        int width;
    } cases[] = {{50, 2228}, {1, 45}, {0, 45}, {100, 4455}, {150, 6682}, {-5, 6682}};
    for (auto c : cases) {
        slider->value(c.value);
        EXPECT_EQ(slider->barWidthTwips(), c.width) << "value " << c.value;
    }
    EXPECT_FLOAT_EQ(slider->ValueH(4455), 100.f);
    // Unlike the reported per cent, ValueH keeps the fraction: 1000 twips give about 22.45.
    EXPECT_FLOAT_EQ(slider->ValueH(1000), static_cast<float>(100.0 * 1000 / 4455));
}

TEST_F(Slider, NewBarIsOnePixelWideAndDrawnBlue) {
    SliderBlue fresh;
    EXPECT_EQ(fresh.barWidthTwips(), 15);
    EXPECT_EQ(fresh.size(), QSize(351, 46));
    const Picture bar = drawnSliderBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->size(), QSize(106, 10));

    // Half the track is 2228 twips, about 148 pixels, so x = 100 lies on the bar and x = 200 on
    // the black track behind it.
    slider->value(50);
    const QImage shot = slider->grab().toImage();
    const QColor in = shot.pixelColor(100, 3);
    EXPECT_GT(in.blue(), in.red() + 60);
    EXPECT_GT(in.blue(), in.green());
    EXPECT_EQ(shot.pixelColor(200, 3), QColor(Qt::black));
}

TEST_F(Slider, LeftPressJumpsAndReportsAtOnceWithoutMargins) {
    press(1, 0);  // 15 twips in, on the top edge: outside the band, still taken
    EXPECT_TRUE(slider->dragging());
    EXPECT_EQ(slider->barWidthTwips(), 15);
    // A press this close to the left end still reports, though its per cent rounds to 0.
    EXPECT_EQ(reports, std::vector<int32_t>({0}));
    release(1, 0);
    EXPECT_FALSE(slider->dragging());
    EXPECT_EQ(reports.size(), 1u);  // released outside the band: no second report

    reports.clear();
    press(150, 3);
    EXPECT_EQ(slider->barWidthTwips(), 2250);
    EXPECT_EQ(reports, std::vector<int32_t>({percent(150)}));
}

TEST_F(Slider, OtherButtonsDoNotPress) {
    press(150, 3, Qt::RightButton);
    release(150, 3, Qt::RightButton);
    press(150, 3, Qt::MiddleButton);
    // The middle button is still held during this move, so it would show up if the bar followed
    // any held button.
    move(160, 3);
    EXPECT_FALSE(slider->dragging());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(slider->barWidthTwips(), 15);
}

TEST_F(Slider, EveryInteriorMoveReportsTwiceAndTheReleaseOnce) {
    press(100, 3);
    reports.clear();
    move(120, 3);
    move(140, 2);
    EXPECT_EQ(reports,
              std::vector<int32_t>({percent(120), percent(120), percent(140), percent(140)}));
    EXPECT_EQ(slider->barWidthTwips(), 140 * 15);
    // This brings the pointer to the release point before the list is cleared, so what is left to
    // count comes from the release alone.
    move(150, 2);
    reports.clear();
    release(150, 2);
    EXPECT_EQ(reports, std::vector<int32_t>({percent(150)}));
    EXPECT_EQ(slider->barWidthTwips(), 150 * 15);
    EXPECT_FALSE(slider->dragging());
}

TEST_F(Slider, DoubleClickChoosesThePlaceOnceNotTwice) {
    QTest::mouseMove(top->windowHandle(), at(150, 3));
    // Qt delivers the second press as a double click, which a widget by default handles like a
    // plain press. That would start a second drag and add reports.
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at(150, 3));
    // The first press and its release; the second press starts no drag, so its release is idle.
    EXPECT_EQ(reports, std::vector<int32_t>({percent(150), percent(150)}));
    EXPECT_FALSE(slider->dragging());
}

TEST_F(Slider, ValueIsIgnoredDuringADragAndShownAgainAfter) {
    press(100, 3);
    slider->value(80);
    // Still the pressed place, 100 * 15 = 1500 twips. After the release the same call takes
    // effect: 80 per cent of 4455 is 3564.
    EXPECT_EQ(slider->barWidthTwips(), 1500);
    release(100, 3);
    slider->value(80);
    EXPECT_EQ(slider->barWidthTwips(), 3564);
}

TEST_F(Slider, NearTheRightEndTheDragWaitsAndResumes) {
    press(200, 3);
    reports.clear();
    move(294, 3);  // 4410 twips > 4455 - 50
    // At y = 6 the pointer is 90 twips down, past the band's limit of 75. The drag survives only
    // because the right margin is tested before the band.
    move(296, 6);  // even out of the band: ignored
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(slider->dragging());
    EXPECT_EQ(slider->barWidthTwips(), 3000);
    move(250, 3);
    EXPECT_EQ(reports, std::vector<int32_t>({percent(250), percent(250)}));
    EXPECT_EQ(slider->barWidthTwips(), 3750);
}

TEST_F(Slider, DragToTheLeftEdgeReportsOnceAndEnds) {
    press(100, 3);
    reports.clear();
    move(1, 3);  // 15 twips: not beyond 20
    EXPECT_EQ(reports, std::vector<int32_t>({0}));
    EXPECT_FALSE(slider->dragging());
    // The bar keeps the width from the press, since the move that ends the drag reports without
    // redrawing it at 15 twips.
    EXPECT_EQ(slider->barWidthTwips(), 1500);
    // The button is still down, but the drag is over, so coming back into the band must not start
    // it again.
    move(50, 3);
    EXPECT_EQ(reports.size(), 1u);
}

struct BandCase {
    int y;  // pixels; 15 twips each
    bool live;
};

class SliderBand : public Slider, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SliderBand, LeavingTheBandEndsTheDragWithoutAReport) {
    const bool live = GetParam().live;
    press(100, 3);
    reports.clear();
    // The x is well inside the track, so y alone decides the outcome. Both limits are strict: y =
    // 5 is exactly 75 twips and already outside.
    move(120, GetParam().y);
    EXPECT_EQ(reports.size(), live ? 2u : 0u);
    EXPECT_EQ(slider->dragging(), live);
    if (live) {
        press(100, 3);
        move(130, GetParam().y);
        // Clears the reports of the press and the move, so that the one counted below is the
        // release's.
        reports.clear();
        release(130, GetParam().y);
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_FALSE(slider->dragging());
    }
}

// 105 twips tall: y = 0 and y = 75 twips are outside, 15 to 60 inside.
INSTANTIATE_TEST_SUITE_P(DeckBar, SliderBand,
                         ::testing::Values(BandCase{0, false}, BandCase{1, true}, BandCase{4, true},
                                           BandCase{5, false}));

TEST_F(Slider, ReleaseInTheRightMarginEndsWithoutAReport) {
    press(200, 3);
    move(295, 3);  // 4425 twips: beyond 4455 - 50, the drag waits
    reports.clear();
    release(295, 3);  // not below 4455 - 30 either
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(slider->dragging());
    // Neither the waiting move nor the release changed the bar: it still shows the press at 200 *
    // 15 = 3000.
    EXPECT_EQ(slider->barWidthTwips(), 3000);
}

TEST_F(Slider, ResizeKeepsTheBarAndTheTrackFollows) {
    slider->value(50);
    slider->setGeometry(0, 0, 341, 21);  // the full-screen bar: 5115 x 315 twips
    // The width stays in twips and is not scaled: half of the new track would be about 2558. The
    // new track length shows in ValueH, which now gives 100 at 5115.
    EXPECT_EQ(slider->barWidthTwips(), 2228);
    EXPECT_FLOAT_EQ(slider->ValueH(5115), 100.f);
    press(100, 15);  // 225 twips: inside the taller band
    reports.clear();
    // 18 pixels are 270 twips, far below the short bar's limit of 75, so the two reports show that
    // the band grows with the height.
    move(110, 18);
    EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
}  // namespace tarvina
