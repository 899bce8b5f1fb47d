/*
 * Checks that sysColour reads the application's current palette where an index has a palette role
 * and gives fixed values elsewhere. Both tests replace the application-wide palette, so the
 * fixture saves it first and puts it back afterwards.
 */
#include "platform/sys_colours.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

namespace tarvina {
namespace {

class SysColours : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = QApplication::palette(); }
    void TearDown() override { QApplication::setPalette(saved_); }
    QPalette saved_;
};

TEST_F(SysColours, FollowTheApplicationPalette) {
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
    pal.setColor(QPalette::Active, QPalette::ButtonText, QColor(0x01, 0x02, 0x03));
    pal.setColor(QPalette::Active, QPalette::HighlightedText, QColor(0xFE, 0xDC, 0xBA));
    QApplication::setPalette(pal);
    // The button colour has red 0x12, green 0x34 and blue 0x56; with red in the lowest byte that
    // reads 0x563412.
    EXPECT_EQ(sysColour(kSysButtonFace), 0x563412);  // 0x00BBGGRR
    EXPECT_EQ(sysColour(kSysButtonText), 0x030201);
    EXPECT_EQ(sysColour(kSysHighlightText), 0xBADCFE);
}

TEST_F(SysColours, IndicesWithoutAPaletteRoleHaveFixedColours) {
    QPalette pal = QApplication::palette();
    // A changed palette shows that the fixed colours below do not move with it.
    pal.setColor(QPalette::Active, QPalette::Window, Qt::red);
    QApplication::setPalette(pal);
    EXPECT_EQ(sysColour(1), 0x000000);   // desktop
    EXPECT_EQ(sysColour(3), 0xDBCDBF);   // inactive caption
    EXPECT_EQ(sysColour(10), 0xB4B4B4);  // active border
    EXPECT_EQ(sysColour(31), 0);         // not a system colour
    EXPECT_EQ(sysColour(-1), 0);
}

}  // namespace
}  // namespace tarvina
