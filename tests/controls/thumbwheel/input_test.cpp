// Turning the wheel with real mouse events, the arrow buttons with their timer, and the focus.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTimer>
#include <QWheelEvent>

#include "tests/controls/thumbwheel/wheel_fixture.h"

namespace tarvina::test {
namespace {

// A horizontal wheel without buttons, 120 x 20, face from x = 3 to 116.
struct DragWheel : ::testing::Test {
    // The log is attached only after the wheel has been created with its settings, so the tests
    // count just the events they cause themselves.
    bvlWHEEL* make(const PropertyBag& extra) {
        PropertyBag bag;
        bag.WriteProperty("buttonshape", -1);
        for (const QString& n : extra.names()) bag.WriteProperty(n, extra.ReadProperty(n));
        bvlWHEEL* w = host.add("w", &bag, QRect(10, 10, 120, 20));
        log = std::make_unique<EventLog>(w);
        return w;
    }
    WheelHost host;
    // Declared after the host, so the log goes before the wheel it listens to.
    std::unique_ptr<EventLog> log;
};

struct DragCase {
    const char* name;
    int32_t incrementDirection;
    int dx;
    int16_t valueAfter;
    size_t changes;
    int16_t spinSign;
    int16_t phaseAfter;
};

// The phase runs through 0 to 8 and wraps, so 30 pixels end at 30 mod 9 = 3 and -30 at 6. The spin
// sign follows the pointer alone; whether Value rises or falls also depends on the increment
// direction.
class Drag : public DragWheel, public ::testing::WithParamInterface<DragCase> {};

// One move of 30 pixels is one StepWheel(30): 30 phases, 10 units.
TEST_P(Drag, OnePhasePerPixelThreePixelsPerUnit) {
    const DragCase& c = GetParam();
    PropertyBag bag;
    bag.WriteProperty("incrementdirection", c.incrementDirection);
    bvlWHEEL* w = make(bag);
    host.press(w, {50, 10});
    EXPECT_TRUE(w->dragging());
    host.move(w, {50 + c.dx, 10});
    host.release(w, {50 + c.dx, 10});
    EXPECT_FALSE(w->dragging());
    EXPECT_EQ(w->Value(), c.valueAfter);
    EXPECT_EQ(log->changes.size(), c.changes);
    // Spin is raised for each phase, not for each move: a single move of 30 pixels must give 30 of
    // them, while Change comes once per unit.
    EXPECT_EQ(log->spins.size(), static_cast<size_t>(std::abs(c.dx)));
    for (int16_t s : log->spins) EXPECT_EQ(s, c.spinSign);
    EXPECT_EQ(w->wheelPhase(), c.phaseAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Drag,
    ::testing::Values(DragCase{"rightIncreases", 0, 30, 60, 10, +1, 3},
                      // The notches follow the pointer the same way; Value goes the other.
                      DragCase{"leftwardsIncreasing", 1, 30, 40, 10, +1, 3},
                      DragCase{"leftDecreases", 0, -30, 40, 10, -1, 6}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DragWheel, SmallMovesAddUpAndChangeAtPhasesOneFourSeven) {
    bvlWHEEL* w = make({});
    host.press(w, {50, 10});
    std::vector<int16_t> values;
    for (int i = 1; i <= 6; ++i) {
        host.move(w, {50 + i, 10});
        values.push_back(w->Value());
    }
    host.release(w, {56, 10});
    EXPECT_EQ(values, (std::vector<int16_t>{51, 51, 51, 52, 52, 52}));
    // Movement across the wheel does not turn it.
    host.press(w, {50, 10});
    host.move(w, {50, 18});
    // The last drag left the phase at 6, and the eight pixels down the horizontal wheel add
    // nothing to it.
    EXPECT_EQ(w->wheelPhase(), 6);
}

TEST_F(DragWheel, VerticalWheelRisesWhenDraggedUp) {
    const PropertyBag bag = volumeBag();
    bvlWHEEL* w = host.add("bvlWHEEL3", &bag, QRect(10, 10, 20, 64));
    EventLog events(w);
    w->SetValue(20);
    // Drops what the assignment of 20 recorded, leaving only the changes of the drag.
    events.changes.clear();
    host.press(w, {10, 40});
    host.move(w, {10, 31});  // nine pixels up
    host.release(w, {10, 31});
    // Nine pixels are nine phases, one full round, and so three units: 20 to 23.
    EXPECT_EQ(w->Value(), 23);
    EXPECT_EQ(events.changes, (std::vector<int16_t>{21, 22, 23}));
}

TEST_F(DragWheel, StopsAtTheLimitWithoutSpinOverAndTurnsBackAtOnce) {
    PropertyBag bag;
    bag.WriteProperty("spinover", 0);
    bag.WriteProperty("value", 100);
    bvlWHEEL* w = make(bag);
    host.press(w, {50, 10});
    host.move(w, {70, 10});
    EXPECT_EQ(w->Value(), 100);
    EXPECT_EQ(w->wheelPhase(), 0);
    EXPECT_TRUE(log->spins.empty());
    // The move is measured from the last pointer position, 70, and not from the press at 50. The
    // 20 pixels refused at the limit are not owed, so three pixels back already turn the wheel by
    // three phases.
    host.move(w, {67, 10});
    EXPECT_EQ(w->Value(), 99);  // phases 8, 7 (a unit), 6
    EXPECT_EQ(log->spins.size(), 3u);
}

TEST_F(DragWheel, SpinOverWrapsAtBothEnds) {
    PropertyBag bag;
    bag.WriteProperty("value", 100);
    bvlWHEEL* w = make(bag);
    // Spin-over is not set in the bag, so this relies on it being on by default; the test above
    // has to switch it off.
    host.press(w, {50, 10});
    host.move(w, {51, 10});  // phase 1: past Max, on to Min
    EXPECT_EQ(w->Value(), 0);
    host.move(w, {48, 10});  // phases 0, 8, 7: below Min, on to Max
    EXPECT_EQ(w->Value(), 100);
    EXPECT_EQ(log->changes, (std::vector<int16_t>{0, 100}));
}

TEST_F(DragWheel, WithoutMouseInputNothingHappensButAssignmentWorks) {
    PropertyBag bag;
    bag.WriteProperty("allowedinput", 2);
    bag.WriteProperty("bicolourusage", 1);
    bvlWHEEL* w = make(bag);
    // A copy with its own pixels, so a later repaint of the surface cannot alter the reference.
    // With bicolourusage 1 a drag would recolour the face, and the comparison below would show it.
    const QImage before = w->surface().image().copy();
    host.press(w, {50, 10});
    host.move(w, {80, 10});
    host.release(w, {80, 10});
    EXPECT_FALSE(w->dragging());
    EXPECT_EQ(w->Value(), 50);
    EXPECT_TRUE(log->spins.empty());
    EXPECT_EQ(w->surface().image(), before);
    w->SetValue(51);
    EXPECT_EQ(w->Value(), 51);
}

TEST_F(DragWheel, TwoColoursWhileDraggedWithUsageOne) {
    PropertyBag bag;
    bag.WriteProperty("bicolourusage", 1);
    // Colours hold red in the low byte, so 0x0000FF is red and 0x00FF00 green.
    bag.WriteProperty("wheelelapsed", 0x0000FF);
    bag.WriteProperty("wheelremain", 0x00FF00);
    bvlWHEEL* w = make(bag);
    const QRect face = w->faceRect();
    // At Value 50 a pixel near the left end belongs to the elapsed part. The face is shaded, so
    // the checks compare the channels with each other instead of expecting an exact colour.
    const QPoint elapsedPixel(face.left() + 5, face.center().y());
    auto redness = [&] { return qRed(w->surface().image().pixel(elapsedPixel)); };
    auto greyish = [&] {
        const QRgb c = w->surface().image().pixel(elapsedPixel);
        return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
    };
    EXPECT_TRUE(greyish());
    host.press(w, {50, 10});
    // The press alone recolours the face; no move is needed.
    EXPECT_FALSE(greyish());
    EXPECT_GT(redness(), qGreen(w->surface().image().pixel(elapsedPixel)));
    host.release(w, {50, 10});
    EXPECT_TRUE(greyish());
}

TEST_F(DragWheel, PressingOnTheBevelRingStartsNoDrag) {
    bvlWHEEL* w = make({});
    ASSERT_TRUE(w->frameRegion()->contains(50, 0));
    host.press(w, {50, 0});
    host.move(w, {80, 1});
    host.release(w, {80, 1});
    EXPECT_FALSE(w->dragging());
    EXPECT_EQ(w->wheelPhase(), 0);
    EXPECT_EQ(w->Value(), 50);
}

// The default wheel has arrow buttons: 200 x 40 gives end squares of 40.
struct ButtonWheel : ::testing::Test {
    // The arrow colours are set before the log is attached. Plain red and green let arrowPixel
    // tell a resting arrow from a lit one at the centres of the end squares, x = 20 and x = 180.
    void SetUp() override {
        w = host.add("w", nullptr, QRect(0, 0, 200, 40));
        w->SetArrowColour(0x0000FF);
        w->SetArrowHover(0x00FF00);
        log = std::make_unique<EventLog>(w);
    }
    QRgb arrowPixel(int button) const {
        return w->surface().image().pixel(button == 1 ? 20 : 180, 20);
    }
    // Moves the real cursor, whose position the timer tick goes by; host.move supplies the mouse
    // event. Tests that run a tick need both to agree, unless the disagreement is what they check.
    void cursorAt(QPoint p) { QCursor::setPos(w->mapToGlobal(p)); }
    WheelHost host;
    bvlWHEEL* w = nullptr;
    std::unique_ptr<EventLog> log;
};

TEST_F(ButtonWheel, HoverStartsTheTimerAndLightsTheArrow) {
    EXPECT_EQ(arrowPixel(1), qRgb(255, 0, 0));
    cursorAt({20, 20});
    host.move(w, {20, 20});
    // Button states: 0 at rest, 2 under the pointer, 3 held down.
    EXPECT_EQ(w->button1State(), 2);
    EXPECT_TRUE(w->tmrWHEEL()->isActive());
    EXPECT_EQ(w->tmrWHEEL()->interval(), 50);
    EXPECT_EQ(arrowPixel(1), qRgb(0, 255, 0));
    host.move(w, {180, 20});
    EXPECT_EQ(w->button1State(), 0);
    EXPECT_EQ(w->button2State(), 2);
    EXPECT_EQ(arrowPixel(1), qRgb(255, 0, 0));
    EXPECT_EQ(arrowPixel(2), qRgb(0, 255, 0));
    host.move(w, {100, 20});
    EXPECT_EQ(w->button2State(), 0);
}

TEST_F(ButtonWheel, HeldButtonStepsOneUnitPerTick) {
    cursorAt({20, 20});
    host.move(w, {20, 20});
    host.press(w, {20, 20});
    EXPECT_EQ(w->button1State(), 3);
    EXPECT_FALSE(w->dragging());
    // The ticks are called directly, so their number does not depend on elapsed time. The first
    // takes the phase through 8, 7, 6 and the second through 5, 4, 3; the units fall at 7 and 4,
    // so 50 becomes 48.
    w->tmrWHEEL_Timer();
    w->tmrWHEEL_Timer();
    EXPECT_EQ(w->Value(), 48);  // button 1 requests -3 steps
    EXPECT_EQ(log->spins.size(), 6u);
    host.release(w, {20, 20});
    // Back to hovering, not to rest, because the pointer is still over the button.
    EXPECT_EQ(w->button1State(), 2);
    EXPECT_FALSE(w->tmrWHEEL()->isActive());
    // Hovering without a press: the ticks do not step.
    host.move(w, {180, 20});
    cursorAt({180, 20});
    w->tmrWHEEL_Timer();
    EXPECT_EQ(w->Value(), 48);
    host.press(w, {180, 20});
    w->tmrWHEEL_Timer();
    // From phase 3 the three steps forward pass 4, 5 and 6, and the unit falls at 4.
    EXPECT_EQ(w->Value(), 49);
    host.release(w, {180, 20});
}

TEST_F(ButtonWheel, TimerStopsWhenTheCursorLeavesTheControl) {
    cursorAt({20, 20});
    host.move(w, {20, 20});
    ASSERT_TRUE(w->tmrWHEEL()->isActive());
    // No mouse event goes with this, so only the tick can notice that the pointer has left; it
    // must then also put the arrow back to rest.
    cursorAt({100, 0});  // over the bevel ring: a child, not the control itself
    w->tmrWHEEL_Timer();
    EXPECT_FALSE(w->tmrWHEEL()->isActive());
    EXPECT_EQ(w->button1State(), 0);
    EXPECT_EQ(arrowPixel(1), qRgb(255, 0, 0));
}

TEST_F(ButtonWheel, FocusSwitchesTheFaceToTwoColours) {
    host.window->activateWindow();
    // Qt gives keyboard focus only within the active window, so the checks below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.window.get()));
    w->SetWheelElapsed(0x0000FF);
    w->SetWheelRemain(0x00FF00);
    const QRect face = w->faceRect();
    const QPoint probe(face.right() - 3, face.center().y());  // Value 50: remaining colour
    auto isGrey = [&] {
        const QRgb c = w->surface().image().pixel(probe);
        return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
    };
    EXPECT_TRUE(isGrey());
    w->setFocus();
    // Focus given to the control lands on its frame, which is why it is taken away from the frame
    // further down.
    EXPECT_TRUE(w->picFRAME()->hasFocus());
    EXPECT_TRUE(w->hasFocusedFrame());
    EXPECT_FALSE(isGrey());
    w->picFRAME()->clearFocus();
    EXPECT_FALSE(w->hasFocusedFrame());
    EXPECT_TRUE(isGrey());
}

}  // namespace
}  // namespace tarvina::test

namespace tarvina::test {
namespace {

// A notch of the mouse wheel away from the user turns the wheel one unit up, whichever way its
// increasing direction lies, and does it as a drag of three pixels: three phases, one Change.
TEST(MouseWheel, ANotchUpIsOneUnitUpInEveryDirection) {
    for (int32_t direction = 0; direction <= 3; ++direction) {
        SCOPED_TRACE(direction);
        WheelHost host;
        PropertyBag bag;
        bag.WriteProperty("buttonshape", -1);
        bag.WriteProperty("incrementdirection", direction);
        // Directions 0 and 1 need a horizontal wheel, 2 and 3 a vertical one; the shape of the
        // rectangle provides it.
        const QRect rect = direction < 2 ? QRect(10, 10, 120, 20) : QRect(10, 10, 20, 120);
        bvlWHEEL* w = host.add("w", &bag, rect);
        EventLog log(w);
        auto notch = [&](int angle) {
            const QPointF at(w->width() / 2.0, w->height() / 2.0);
            // Qt reports 120 for one notch of a usual mouse wheel, so -360 below is three notches:
            // nine phases and three units, from 51 to 48.
            QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
        };
        notch(120);
        EXPECT_EQ(w->Value(), 51);
        EXPECT_EQ(log.changes.size(), 1u);
        EXPECT_EQ(log.spins.size(), 3u);
        notch(-360);
        EXPECT_EQ(w->Value(), 48);

        w->SetAllowedInput(2);  // the mouse switched off: the wheel stays
        notch(120);
        EXPECT_EQ(w->Value(), 48);
    }
}

}  // namespace
}  // namespace tarvina::test
