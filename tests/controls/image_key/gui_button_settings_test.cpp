// Saved design settings and the properties the owner assigns.
#include <gtest/gtest.h>

#include <QImage>

#include "controls/image_key/gui_button.h"
#include "controls/image_key/key_pointer.h"
#include "key_pictures.h"
#include "platform/numeric.h"

namespace tarvina::testing {
namespace {

// Settings equal to their defaults are left out when saving, so a new key must leave the bag
// empty. A written default would fail here, and the message lists the names that got in.
TEST(KeySettings, NewKeyWritesNothingAndReadsDefaultsFromAnEmptyBag) {
    GUI_Button key;
    // Made, before any settings: already the defaults.
    EXPECT_TRUE(key.Enabled());
    EXPECT_TRUE(key.selectable());
    EXPECT_EQ(key.MaskColor(), 0xFF00FF);
    key.InitProperties();
    PropertyBag bag;
    key.WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty()) << bag.names().join(",").toStdString();

    GUI_Button loaded;
    // These values all differ from the defaults, so the checks below pass only if reading an empty
    // bag resets each of them instead of skipping the missing names.
    loaded.SetSelectable(false);
    loaded.SetPressed_key(true);
    loaded.SetMaskColor(5);
    loaded.ReadProperties(bag);
    EXPECT_TRUE(loaded.Enabled());
    EXPECT_TRUE(loaded.selectable());
    EXPECT_FALSE(loaded.selected());
    EXPECT_FALSE(loaded.Pressed_key());
    EXPECT_EQ(loaded.MaskColor(), 0xFF00FF);
    EXPECT_EQ(loaded.MousePointer(), 0);
}

// Each setting is given a value other than its default, because defaults are not written and would
// be missing from the list of names.
TEST(KeySettings, RoundTripInOrderAndReadBackFromLowerCaseKeys) {
    const KeyPictures p = makeKeyPictures({40, 60});
    const Picture icon = makePicture(QImage(32, 32, QImage::Format_ARGB32));
    GUI_Button key;
    givePictures(key, p);
    key.SetMouseIcon(icon);
    key.SetMousePointer(99);
    key.SetEnabled(false);
    key.SetSelectable(false);
    key.SetSelected(true);
    key.SetPressed_key(true);
    key.SetMaskColor(0x123456);
    PropertyBag bag;
    key.WriteProperties(bag);
    // The order of the names is part of the check, so a write moved within WriteProperties fails
    // here.
    EXPECT_EQ(bag.names(),
              QStringList({"Enabled", "MaskColor", "Selectable", "Selected", "Pressed_key",
                           "ImageNormal", "ImageMouseMove", "ImageDown", "ImageDisabled",
                           "ImageMask", "ImageSelectedHover", "MouseIcon", "MousePointer"}));
    // Names are looked up without regard to case: the entry was written as "Enabled". Booleans are
    // stored as the numbers kTrue and kFalse.
    EXPECT_EQ(bag.ReadProperty("enabled").toInt(), kFalse);
    EXPECT_EQ(bag.ReadProperty("selected").toInt(), kTrue);

    // The window's form data holds the same entries under lower-case names.
    PropertyBag lower;
    for (const QString& name : bag.names()) {
        // ReadPicture gives an empty picture for an entry that holds a plain value, which is how
        // the loop picks the kind of copy.
        if (bag.ReadPicture(name)) {
            lower.WritePicture(name.toLower(), bag.ReadPicture(name));
        } else {
            lower.WriteProperty(name.toLower(), bag.ReadProperty(name));
        }
    }
    GUI_Button loaded;
    // The size is set before loading and differs from the 40 x 60 pictures, so a load that resized
    // the key to its picture would be noticed.
    loaded.setGeometry(0, 0, 47, 67);
    loaded.ReadProperties(lower);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_FALSE(loaded.selectable());
    EXPECT_TRUE(loaded.selected());
    EXPECT_TRUE(loaded.Pressed_key());
    EXPECT_EQ(loaded.MaskColor(), 0x123456);
    EXPECT_EQ(loaded.MousePointer(), 99);
    EXPECT_EQ(loaded.ImageNormal(), p.normal);
    EXPECT_EQ(loaded.ImageMouseMove(), p.mouseMove);
    EXPECT_EQ(loaded.ImageDown(), p.down);
    EXPECT_EQ(loaded.ImageDisabled(), p.disabled);
    EXPECT_EQ(loaded.ImageMask(), p.mask);
    EXPECT_EQ(loaded.ImageSelectedHover(), p.selectedHover);
    EXPECT_EQ(loaded.MouseIcon(), icon);
    // Loaded as disabled and selected, it shows the pressed look and keeps its saved size.
    EXPECT_EQ(loaded.shownPicture(), p.down);
    EXPECT_EQ(loaded.size(), QSize(47, 67));
    EXPECT_EQ(loaded.cursor().shape(), Qt::BitmapCursor);
}

// Each text stands for the opposite of the default, so a value that was not understood, or a name
// missed because of its case, would leave the default and fail.
TEST(KeySettings, BooleansWrittenAsTextAreUnderstood) {
    PropertyBag bag;
    bag.WriteProperty("selectable", QStringLiteral("0"));
    bag.WriteProperty("pressed_key", QStringLiteral("-1"));
    bag.WriteProperty("ENABLED", QStringLiteral("False"));
    GUI_Button key;
    key.ReadProperties(bag);
    EXPECT_FALSE(key.selectable());
    EXPECT_TRUE(key.Pressed_key());
    EXPECT_FALSE(key.Enabled());
}

TEST(KeySettings, AssignmentsReportTheSettingThatChanged) {
    GUI_Button key;
    QStringList reported;
    // Installed before the pictures are given, so the first six names follow the order of the
    // calls in givePictures.
    key.PropertyChanged = [&](const QString& n) { reported << n; };
    const KeyPictures p = makeKeyPictures({40, 60});
    givePictures(key, p);
    key.SetMaskColor(1);
    key.SetMouseIcon(p.normal);
    key.SetMousePointer(2);
    key.SetSelected(true);  // a plain state, nothing to report
    EXPECT_EQ(reported, QStringList({"ImageDisabled", "ImageDown", "ImageMouseMove", "ImageMask",
                                     "ImageNormal", "ImageSelectedHover", "MaskColor", "MouseIcon",
                                     "MousePointer"}));
}

TEST(KeyPointer, CustomPointerUsesTheIconWithItsHotSpotAtTheFingerTip) {
    // A finger pointing up from a hand below: the topmost visible pixels are its tip.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 3; y < 32; ++y)
        for (int x = 12; x < 15; ++x) icon.setPixelColor(x, y, Qt::white);
    // The finger covers columns 12 to 14 from row 3 down, so the spot is the middle of its top
    // row: (12 + 14) / 2 = 13.
    EXPECT_EQ(cursorHotSpot(icon), QPoint(13, 3));
    QImage opaque(32, 32, QImage::Format_RGB32);
    // Without an alpha channel every pixel is visible, so the top row runs from 0 to 31 and its
    // middle, 15.5, is cut to 15.
    EXPECT_EQ(cursorHotSpot(opaque), QPoint(15, 0));

    QWidget deck;
    GUI_Button key(&deck);
    key.SetMousePointer(99);
    EXPECT_FALSE(key.testAttribute(Qt::WA_SetCursor));  // no icon yet: the default arrow
    key.SetMouseIcon(makePicture(icon));
    EXPECT_EQ(key.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(key.cursor().hotSpot(), QPoint(13, 3));
    // The icon is still set here: pointer 0 alone is enough to drop the cursor.
    key.SetMousePointer(0);
    EXPECT_FALSE(key.testAttribute(Qt::WA_SetCursor));
    key.SetMousePointer(11);
    EXPECT_EQ(key.cursor().shape(), Qt::WaitCursor);
}

}  // namespace
}  // namespace tarvina::testing
