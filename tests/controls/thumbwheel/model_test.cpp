// Value model, validation and colours of the thumbwheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "platform/numeric.h"
#include "tests/controls/thumbwheel/wheel_fixture.h"

namespace tarvina::test {
namespace {

// Drives a bvlWHEEL through its setters and checks the value it ends on, the events raised on the
// way and the boxes shown. The table-driven tests build a wheel for each row, load its starting
// state from a PropertyBag and attach an EventLog just before the one assignment under test, so
// the log holds only what that assignment raised. The fixture tests start from a wheel with
// default settings, while the colour adjustment and the property texts are static functions tested
// without a wheel. Boxes go to a RecordingMessages, which turns a refusal into data to compare.
struct WalkCase {
    const char* name;
    bool vertical;
    int32_t incrementDirection;
    // When off, the walk gets no more steps than there are units left before the limit it heads
    // for. In downwardsUp, going from 2 to 4 asks for 6 steps and 8 units remain up to Max 10, so
    // nothing is cut.
    bool spinOver;
    int16_t min, max, value;
    int16_t assigned;
    std::vector<int16_t> changesSeen;  // Value inside each Change handler
    // Three phases make one unit, so 50 to 52 gives 6 spins; a walk that is cut gives fewer.
    int spins;
    // Follows the notches, not Value: in verticalCutShort the value falls while the sign is +1.
    // With no spins expected, the 0 is never compared.
    int16_t spinSign;
    // The wheel starts at phase 0 and has 9 phases, so six steps back end at 9 - 6 = 3, and nine
    // steps forward return to 0.
    int16_t phaseAfter;
};

class ValueWalk : public ::testing::TestWithParam<WalkCase> {};

// Assigning Value turns the wheel phase by phase towards it, raising Change at each unit passed
// (with the intermediate Value) and Spin at each phase, then stores the value exactly.
TEST_P(ValueWalk, TurnsTowardsTheNewValue) {
    const WalkCase& c = GetParam();
    RecordingMessages messages;
    bvlWHEEL wheel("bvlWHEEL3", nullptr, &messages);
    PropertyBag bag;
    bag.WriteProperty("orientation", c.vertical ? 1 : 0);
    bag.WriteProperty("incrementdirection", c.incrementDirection);
    bag.WriteProperty("spinover", c.spinOver ? -1 : 0);
    bag.WriteProperty("min", c.min);
    bag.WriteProperty("max", c.max);
    bag.WriteProperty("value", c.value);
    wheel.ReadProperties(bag);
    EventLog log(&wheel);

    wheel.SetValue(c.assigned);

    EXPECT_EQ(log.changes, c.changesSeen);
    EXPECT_EQ(log.spins.size(), static_cast<size_t>(c.spins));
    for (int16_t s : log.spins) EXPECT_EQ(s, c.spinSign);
    EXPECT_EQ(wheel.wheelPhase(), c.phaseAfter);
    // Holds for a shortened walk too: in verticalCutShort the last Change handler sees 7, yet 5 is
    // what gets stored.
    EXPECT_EQ(wheel.Value(), c.assigned);
    // One notification covers the whole walk, however many units it passes. It is also expected
    // for sameValue, which raises neither Change nor Spin.
    EXPECT_EQ(log.changed, QStringList{"Value"});
    EXPECT_TRUE(messages.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueWalk,
    ::testing::Values(
        // 15 steps requested, cut to the 9 values left above Min: phases 1..8, 0.
        WalkCase{"verticalCutShort", true, 2, false, 1, 20, 10, 5, {9, 8, 7}, 9, +1, 0},
        WalkCase{"rightwardsUp", false, 0, true, 0, 100, 50, 52, {51, 52}, 6, +1, 6},
        WalkCase{"rightwardsDown", false, 0, true, 0, 100, 50, 48, {49, 48}, 6, -1, 3},
        // Leftwards-increasing: the notches turn backwards while Value rises.
        WalkCase{"leftwardsUp", false, 1, true, 0, 100, 50, 51, {51}, 3, -1, 6},
        WalkCase{"downwardsUp", true, 3, false, 0, 10, 2, 4, {3, 4}, 6, +1, 6},
        WalkCase{"sameValue", false, 0, true, 0, 100, 50, 50, {}, 0, 0, 0},
        // Spin over allowed: the walk is never cut, every unit is seen.
        WalkCase{"uncutToMin", true, 2, true, 1, 20, 4, 1, {3, 2, 1}, 9, +1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

class WheelModel : public ::testing::Test {
  protected:
    // Must stay above the wheel, whose initialiser takes its address; members are destroyed in
    // reverse order, so the recorder also outlives the wheel.
    RecordingMessages messages;
    bvlWHEEL wheel{"bvlWHEEL1", nullptr, &messages};
};

// Each setter has two limits to check, and the order shows in the text expected. SetMax compares
// with Value first: in maxBelowMin, 8 passes against Value 5 and only then fails against Min 10.
// Likewise in minAboveMax, 30 passes against Value 50 and fails against Max 20. Boxes from
// SetValue carry the control's name as title, those from SetMin and SetMax the fixed "SpinWheel".
struct RejectCase {
    const char* name;
    int16_t min, max, value;  // as stored, possibly inconsistent
    char setter;              // 'v' Value, 'n' Min, 'x' Max
    int16_t assigned;
    const char* title;
    const char* text;
};

class Rejection : public ::testing::TestWithParam<RejectCase> {};

TEST_P(Rejection, ShowsACriticalBoxAndChangesNothing) {
    const RejectCase& c = GetParam();
    RecordingMessages messages;
    bvlWHEEL wheel("bvlWHEEL1", nullptr, &messages);
    PropertyBag bag;
    bag.WriteProperty("min", c.min);
    bag.WriteProperty("max", c.max);
    bag.WriteProperty("value", c.value);
    wheel.ReadProperties(bag);
    EventLog log(&wheel);

    if (c.setter == 'v') wheel.SetValue(c.assigned);
    if (c.setter == 'n') wheel.SetMin(c.assigned);
    if (c.setter == 'x') wheel.SetMax(c.assigned);

    // Stops here when no box was recorded, since the lines below index the first one. The count
    // also covers ReadProperties, so loading an inconsistent row must not raise a box of its own.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Critical);
    EXPECT_EQ(messages.boxes[0].title, QString(c.title));
    EXPECT_EQ(messages.boxes[0].text, QString(c.text));
    EXPECT_EQ(wheel.Min(), c.min);
    EXPECT_EQ(wheel.Max(), c.max);
    EXPECT_EQ(wheel.Value(), c.value);
    EXPECT_TRUE(log.changes.empty());
    EXPECT_TRUE(log.spins.empty());
    EXPECT_TRUE(log.changed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rejection,
    ::testing::Values(RejectCase{"valueBelowMin", 0, 100, 50, 'v', -1, "bvlWHEEL1",
                                 "Value must not be less than Min"},
                      RejectCase{"valueAboveMax", 0, 100, 50, 'v', 101, "bvlWHEEL1",
                                 "Value must not be greater than Max"},
                      RejectCase{"maxBelowValue", 0, 100, 50, 'x', 40, "SpinWheel",
                                 "Max must not be less than Value"},
                      RejectCase{"minAboveValue", 0, 100, 50, 'n', 60, "SpinWheel",
                                 "Min must not be greater than Value"},
                      // Only inconsistent stored settings reach the second checks.
                      RejectCase{"maxBelowMin", 10, 20, 5, 'x', 8, "SpinWheel",
                                 "Max must not be less than Min"},
                      RejectCase{"minAboveMax", 0, 20, 50, 'n', 30, "SpinWheel",
                                 "Min must not be greater than Max"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WheelModel, RangeSettersAcceptAndReport) {
    EventLog log(&wheel);
    // Both new limits still enclose the default Value of 50, so neither setter has a reason to
    // refuse.
    wheel.SetMax(60);
    wheel.SetMin(-5);
    EXPECT_EQ(wheel.Max(), 60);
    EXPECT_EQ(wheel.Min(), -5);
    EXPECT_EQ(log.changed, (QStringList{"Max", "Min"}));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(WheelModel, WithoutAssignmentBitValueMinAndMaxAreSilentlyIgnored) {
    // The default is 3; 1 leaves out the bit worth 2, which lets code assign these three
    // properties. The log is attached afterwards, so it can only catch the assignments that
    // follow.
    wheel.SetAllowedInput(1);
    EventLog log(&wheel);
    wheel.SetValue(10);
    wheel.SetValue(1000);  // would be an error box otherwise
    wheel.SetMin(20);
    wheel.SetMax(30);
    EXPECT_EQ(wheel.Value(), 50);
    EXPECT_EQ(wheel.Min(), 0);
    EXPECT_EQ(wheel.Max(), 100);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(log.changed.isEmpty());
    EXPECT_TRUE(log.spins.empty());
}

// A horizontal wheel takes directions 0 and 1, a vertical one 2 and 3. Anything else leaves the
// old direction in place, with no notification and no box.
TEST_F(WheelModel, IncrementDirectionMustSuitTheOrientation) {
    EventLog log(&wheel);
    wheel.SetIncrementDirection(2);  // vertical direction on a horizontal wheel
    wheel.SetIncrementDirection(7);
    EXPECT_EQ(wheel.IncrementDirection(), 0);
    EXPECT_TRUE(log.changed.isEmpty());
    wheel.SetIncrementDirection(1);
    EXPECT_EQ(wheel.IncrementDirection(), 1);

    // Orientation and direction arrive in one bag, so the wheel becomes vertical with a direction
    // that already suits it.
    PropertyBag vertical;
    vertical.WriteProperty("orientation", 1);
    vertical.WriteProperty("incrementdirection", 2);
    wheel.ReadProperties(vertical);
    wheel.SetIncrementDirection(0);
    EXPECT_EQ(wheel.IncrementDirection(), 2);
    wheel.SetIncrementDirection(3);
    EXPECT_EQ(wheel.IncrementDirection(), 3);
    EXPECT_TRUE(messages.boxes.empty());
}

// Three steps a unit make 11000 units 33000 steps, more than the 32767 a signed 16-bit count can
// hold. The target itself lies within Min and Max, so it is the step count that fails, not the
// range check. The exception must come before the first phase is turned, or the wheel would be
// left partway with events already raised.
TEST_F(WheelModel, AChangeTooLargeForTheStepCountFailsBeforeAnythingChanges) {
    PropertyBag bag;
    bag.WriteProperty("min", -20000);
    bag.WriteProperty("max", 20000);
    bag.WriteProperty("value", 0);
    wheel.ReadProperties(bag);
    EventLog log(&wheel);
    EXPECT_THROW(wheel.SetValue(11000), OverflowError);  // 33000 steps
    EXPECT_EQ(wheel.Value(), 0);
    EXPECT_EQ(wheel.wheelPhase(), 0);
    EXPECT_TRUE(log.spins.empty());
    EXPECT_TRUE(log.changed.isEmpty());
}

// Colours are held as 0xBBGGRR, which is why 255 is pure red and the adjusted grey 0xB78888 has
// its largest part in blue.
TEST(AdjustColour, KeepsColoursLightAndModeratelySaturated) {
    EXPECT_EQ(bvlWHEEL::AdjustColour(255), 255);  // pure red needs nothing
    // Grey: saturation raised to 60, luminance to 180 - 30 = 150.
    EXPECT_EQ(bvlWHEEL::AdjustColour(0x808080), 0xB78888);
    // White: luminance limited to 200.
    EXPECT_EQ(bvlWHEEL::AdjustColour(0xFFFFFF), 0xE0CACA);

    // The palette is shared by the whole process, so it is put back at the end; otherwise later
    // tests would resolve the button face to white. The checks between are EXPECTs, which do not
    // return early and skip that step.
    const QPalette saved = QApplication::palette();
    QPalette pal = saved;
    // With the top bit set, the number is a system colour code instead of a colour, here resolved
    // through the palette's Button role. The cast makes it the negative int32_t that the control
    // stores.
    const auto buttonFace = static_cast<int32_t>(0x8000000Fu);
    pal.setColor(QPalette::Active, QPalette::Button, QColor(255, 0, 0));
    QApplication::setPalette(pal);
    EXPECT_EQ(bvlWHEEL::AdjustColour(buttonFace), buttonFace);  // stays a code
    pal.setColor(QPalette::Active, QPalette::Button, QColor(255, 255, 255));
    QApplication::setPalette(pal);
    // The code cannot express an adjusted shade, so a plain colour comes back in its place, the
    // same one as for a literal white.
    EXPECT_EQ(bvlWHEEL::AdjustColour(buttonFace), 0xE0CACA);
    QApplication::setPalette(saved);
}

TEST_F(WheelModel, ColourSettersStoreTheAdjustedColour) {
    EventLog log(&wheel);
    wheel.SetWheelRemain(0x808080);
    wheel.SetWheelElapsed(255);
    wheel.SetBackColour(0xFFFFFF);
    wheel.SetArrowColour(0x808080);  // arrows are not adjusted
    // The getters return the adjusted colour, so the value assigned is not kept: 0x808080 reads
    // back as 0xB78888.
    EXPECT_EQ(wheel.WheelRemain(), 0xB78888);
    EXPECT_EQ(wheel.WheelElapsed(), 255);
    EXPECT_EQ(wheel.BackColour(), 0xE0CACA);
    EXPECT_EQ(wheel.ArrowColour(), 0x808080);
    EXPECT_EQ(log.changed,
              (QStringList{"WheelRemain", "WheelElapsed", "BackColour", "ArrowColour"}));
}

TEST(PropertyDescription, TextsAsTheBrowserShowsThem) {
    EXPECT_EQ(bvlWHEEL::PropertyDescription("Min"),
              "Return/sets the minimum value that the control can attain.");
    // The lookup ignores case, as this lower-case name shows; a name without a text, such as hWnd
    // below, gives an empty string.
    EXPECT_EQ(bvlWHEEL::PropertyDescription("spinover"),
              "Returns/sets a value which determines if the value may cycle to Min once Max has "
              "been attained and vica versa.");
    EXPECT_EQ(bvlWHEEL::PropertyDescription("WheelRemain"),
              "Returns/sets the colour used to display the remaining portion of the wheel when "
              "BiColourUsuage is active.");
    EXPECT_TRUE(bvlWHEEL::PropertyDescription("hWnd").isEmpty());
    // The same 18 properties that the control saves. Min's text begins with "Return/sets" and
    // others with "Returns/sets", so the common prefix tested is "Return".
    const char* all[] = {"AllowedInput",  "ArrowColour",        "ArrowHover",
                         "BackColour",    "BevelAutoAdjust",    "BevelHeight",
                         "BiColourUsage", "ButtonShape",        "FrameShape",
                         "HideNotches",   "IncrementDirection", "Max",
                         "Min",           "Orientation",        "SpinOver",
                         "Value",         "WheelElapsed",       "WheelRemain"};
    for (const char* p : all)
        EXPECT_TRUE(bvlWHEEL::PropertyDescription(p).startsWith("Return")) << p;
}

}  // namespace
}  // namespace tarvina::test
