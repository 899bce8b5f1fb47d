// Saved design settings of the thumbwheel.
#include <gtest/gtest.h>

#include "tests/controls/thumbwheel/wheel_fixture.h"

namespace tarvina::test {
namespace {

// Checks how the thumbwheel loads and saves its settings through a PropertyBag. Reading stores
// values directly, without the range checks, colour adjustment or boxes of the setters, and falls
// back to a property's default when its key is absent or its value unusable. Writing leaves out
// whatever equals its default, so an untouched wheel yields an empty bag. This helper holds the
// full set of defaults on which both directions depend; a changed default alters what old bags
// load as.
void expectDefaults(const bvlWHEEL& w) {
    EXPECT_EQ(w.AllowedInput(), 3);
    EXPECT_EQ(w.ArrowColour(), static_cast<int32_t>(0x80000012u));
    EXPECT_EQ(w.ArrowHover(), static_cast<int32_t>(0x8000000Eu));
    EXPECT_EQ(w.BackColour(), static_cast<int32_t>(0x8000000Fu));
    EXPECT_TRUE(w.BevelAutoAdjust());
    EXPECT_EQ(w.BevelHeight(), 0);
    EXPECT_EQ(w.BiColourUsage(), 2);
    EXPECT_EQ(w.ButtonShape(), 1);
    EXPECT_EQ(w.FrameShape(), 2);
    EXPECT_FALSE(w.HideNotches());
    EXPECT_EQ(w.IncrementDirection(), 0);
    EXPECT_EQ(w.Max(), 100);
    EXPECT_EQ(w.Min(), 0);
    EXPECT_EQ(w.Orientation(), 0);
    EXPECT_TRUE(w.SpinOver());
    EXPECT_EQ(w.Value(), 50);
    EXPECT_EQ(w.WheelElapsed(), static_cast<int32_t>(0x8000000Fu));
    EXPECT_EQ(w.WheelRemain(), static_cast<int32_t>(0x8000000Eu));
}

TEST(WheelSettings, NewInstanceTakesTheDefaultsAndStoresNothing) {
    RecordingMessages messages;
    bvlWHEEL wheel("bvlWHEEL1", nullptr, &messages);
    expectDefaults(wheel);
    wheel.SetValue(20);
    wheel.SetSpinOver(false);
    // Puts back the two settings changed above, so the bag written afterwards has nothing to hold.
    wheel.InitProperties();
    expectDefaults(wheel);
    PropertyBag bag;
    wheel.WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty()) << bag.names().join(",").toStdString();
}

TEST(WheelSettings, ReadsThePlayersLowerCaseKeysAsStored) {
    RecordingMessages messages;
    bvlWHEEL volume("bvlWHEEL3", nullptr, &messages);
    volume.ReadProperties(volumeBag());
    EXPECT_EQ(volume.Max(), 50);
    EXPECT_EQ(volume.Min(), 1);
    EXPECT_EQ(volume.Value(), 50);  // not stored: the default
    EXPECT_EQ(volume.Orientation(), 1);
    EXPECT_EQ(volume.IncrementDirection(), 2);
    EXPECT_EQ(volume.BevelHeight(), 3);
    EXPECT_EQ(volume.ButtonShape(), -1);
    EXPECT_EQ(volume.FrameShape(), 0);
    EXPECT_FALSE(volume.SpinOver());
    EXPECT_EQ(volume.WheelElapsed(), 255);
    // In hexadecimal this is 0xB78888, the shade that the adjustment produces from grey 0x808080.
    EXPECT_EQ(volume.WheelRemain(), 12028040);  // not passed through the colour adjustment
    EXPECT_TRUE(volume.BevelAutoAdjust());

    bvlWHEEL speed("bvlWHEEL2", nullptr, &messages);
    speed.ReadProperties(speedBag());
    EXPECT_EQ(speed.Value(), 10);
    bvlWHEEL balance("bvlWHEEL1", nullptr, &messages);
    balance.ReadProperties(balanceBag());
    EXPECT_EQ(balance.Min(), -10);
    EXPECT_EQ(balance.Orientation(), 0);
    EXPECT_TRUE(messages.boxes.empty());
}

// Assigned through SetMax, 20 would be refused while Value is 70, and SetBackColour would turn
// 0x808080 into 0xB78888. Loading does neither, and the mixed-case keys show that names match
// regardless of case.
TEST(WheelSettings, InconsistentValuesAreKeptAsStored) {
    RecordingMessages messages;
    bvlWHEEL wheel("w", nullptr, &messages);
    PropertyBag bag;
    bag.WriteProperty("Value", 70);
    bag.WriteProperty("MAX", 20);
    bag.WriteProperty("backcolour", 0x808080);
    wheel.ReadProperties(bag);
    EXPECT_EQ(wheel.Value(), 70);
    EXPECT_EQ(wheel.Max(), 20);
    EXPECT_EQ(wheel.BackColour(), 0x808080);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(WheelSettings, WritesOnlyWhatDiffersAndReadsItBack) {
    RecordingMessages messages;
    bvlWHEEL source("bvlWHEEL2", nullptr, &messages);
    source.ReadProperties(speedBag());
    source.SetHideNotches(true);
    source.SetArrowHover(0x00FF00);
    PropertyBag bag;
    source.WriteProperties(bag);
    // The 11 settings from the speed bag plus the two set above; the other five still have their
    // defaults and are left out. Names come back capitalised and sorted, although the bag that was
    // read used lower-case keys.
    EXPECT_EQ(bag.names(),
              (QStringList{"ArrowHover", "BevelHeight", "ButtonShape", "FrameShape", "HideNotches",
                           "IncrementDirection", "Max", "Min", "Orientation", "SpinOver", "Value",
                           "WheelElapsed", "WheelRemain"}));
    // Booleans are saved as -1 and 0.
    EXPECT_EQ(bag.ReadProperty("hidenotches").toInt(), -1);
    EXPECT_EQ(bag.ReadProperty("spinover").toInt(), 0);

    bvlWHEEL copy("copy", nullptr, &messages);
    copy.ReadProperties(bag);
    PropertyBag again;
    copy.WriteProperties(again);
    // The loop finds values lost or altered on the way through the copy; comparing the name lists
    // afterwards also finds any setting the copy added.
    for (const QString& name : bag.names()) {
        EXPECT_EQ(again.ReadProperty(name), bag.ReadProperty(name)) << name.toStdString();
    }
    EXPECT_EQ(again.names(), bag.names());
}

TEST(WheelSettings, BooleansAndNumbersInTheirUsualForms) {
    RecordingMessages messages;
    bvlWHEEL wheel("w", nullptr, &messages);
    PropertyBag bag;
    bag.WriteProperty("spinover", false);
    bag.WriteProperty("hidenotches", QStringLiteral("True"));
    bag.WriteProperty("bevelautoadjust", 0);
    // As a 64-bit number this exceeds the int32_t maximum, yet it is accepted and becomes the
    // negative colour code with the same 32 bits.
    bag.WriteProperty("arrowcolour", QVariant::fromValue<qlonglong>(0x80000012LL));
    bag.WriteProperty("min", QStringLiteral("-7"));
    bag.WriteProperty("max", 40000);                     // does not fit: default
    bag.WriteProperty("value", QStringLiteral("many"));  // unreadable: default
    wheel.ReadProperties(bag);
    EXPECT_FALSE(wheel.SpinOver());
    EXPECT_TRUE(wheel.HideNotches());
    EXPECT_FALSE(wheel.BevelAutoAdjust());
    EXPECT_EQ(wheel.ArrowColour(), static_cast<int32_t>(0x80000012u));
    EXPECT_EQ(wheel.Min(), -7);
    // 40000 is neither clamped to 32767 nor wrapped to -25536. The fallback concerns this property
    // alone: Min from the same bag is still read as -7.
    EXPECT_EQ(wheel.Max(), 100);
    EXPECT_EQ(wheel.Value(), 50);
}

}  // namespace
}  // namespace tarvina::test
