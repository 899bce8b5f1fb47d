#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include "controls/shape_colour/mdl_shpclr.h"
#include "platform/numeric.h"

namespace tarvina {
namespace {

struct HlsCase {
    int32_t rgb;
    HLSColour hls;
};

class RgbToHls : public ::testing::TestWithParam<HlsCase> {};

TEST_P(RgbToHls, ConvertsWithTheProgramsRounding) {
    EXPECT_EQ(RGBToHLS(GetParam().rgb), GetParam().hls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RgbToHls,
    ::testing::Values(HlsCase{0x000000, {160, 0, 0}},      // 0.5 rounds to the even 0
                      HlsCase{0xFFFFFF, {160, 0, 240}},    // 240.5 rounds to the even 240
                      HlsCase{0x0000FF, {0, 240, 120}},    // red
                      HlsCase{0x00FF00, {80, 240, 120}},   // green
                      HlsCase{0xFF0000, {160, 240, 120}},  // blue
                      HlsCase{0x808080, {160, 0, 121}},
                      HlsCase{0xB78888, {160, 59, 151}},    // the player's remaining colour
                      HlsCase{0x0080FF, {20, 240, 120}},    // orange: red is max, hue from Bd - Gd
                      HlsCase{0xFF00FF, {200, 240, 120}},   // magenta: red tested first
                      HlsCase{0x3C1E0A, {144, 171, 33}}));  // blue is max: 160 + Gd - Rd

struct RgbCase {
    HLSColour hls;
    int32_t rgb;
};

class HlsToRgb : public ::testing::TestWithParam<RgbCase> {};

TEST_P(HlsToRgb, ConvertsAndLimitsFullChannels) {
    EXPECT_EQ(HLSToRGB(GetParam().hls), GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HlsToRgb,
    ::testing::Values(RgbCase{{0, 240, 120}, 0x0000FF},  // red computes to 256 and is limited
                      RgbCase{{160, 0, 121}, 0x818181},  // not the grey 0x80 it came from
                      RgbCase{{160, 0, 240}, 0xFFFFFF}, RgbCase{{160, 0, 0}, 0x000000},
                      RgbCase{{80, 240, 120}, 0x00FF00}, RgbCase{{160, 240, 120}, 0xFF0000},
                      RgbCase{{160, 59, 151}, 0xB78B8B},
                      // q = 209.5 and one channel 210.5 both round to the even 210
                      RgbCase{{40, 120, 180}, 0xA0E0E0},
                      // q = 110.5 -> 110 and green 60.5 -> 60
                      RgbCase{{20, 200, 60}, 0x0B4075}));

TEST(HueToRgb, WrapsTheHueOnceInPlace) {
    int32_t hue = -80;
    EXPECT_EQ(HueToRGB(10, 200, hue), 10);  // treated as 160: p
    EXPECT_EQ(hue, 160);
    hue = 40;
    EXPECT_EQ(HueToRGB(10, 200, hue), 200);  // q
    hue = 250;
    EXPECT_EQ(HueToRGB(0, 240, hue), 60);  // treated as 10: (240 * 10 + 20) / 40 = 60.5 -> 60
    EXPECT_EQ(hue, 10);
    hue = 140;
    EXPECT_EQ(HueToRGB(0, 240, hue), 120);  // (20 * 240 + 20) / 40 = 120.5 -> 120
}

TEST(Colour, SixteenBitOverflowIsAnError) {
    // 2 x Luminance does not fit 16 bits.
    EXPECT_THROW(HLSToRGB(HLSColour{0, 100, 30000}), OverflowError);
    EXPECT_THROW(HLSToRGB(HLSColour{0, 20000, 20000}), OverflowError);
}

TEST(Colour, MaxMinAndHypotenuse) {
    EXPECT_EQ(MaxInt(-3, 2), 2);
    EXPECT_EQ(MinInt(-3, 2), -3);
    EXPECT_EQ(MaxInt(7, 7), 7);
    EXPECT_DOUBLE_EQ(Hypotenuse(3, -4), 5.0);
    EXPECT_DOUBLE_EQ(Hypotenuse(-32768, 0), 32768.0);  // no 16-bit overflow in the squares
}

TEST(Colour, SystemColourCodesComeFromThePalette) {
    const QPalette saved = QApplication::palette();
    QPalette pal = saved;
    pal.setColor(QPalette::Active, QPalette::Button, QColor(0x10, 0x20, 0x30));
    QApplication::setPalette(pal);
    EXPECT_EQ(SysColour(static_cast<int32_t>(0x8000000Fu)), 0x302010);
    EXPECT_EQ(SysColour(static_cast<int32_t>(0xFF00000Fu)), 0x302010);  // only the low 24 bits
    EXPECT_EQ(SysColour(0x00FF00), 0x00FF00);
    QApplication::setPalette(saved);
}

TEST(Colour, CursorOverWindowIsFalseOverAChild) {
    QWidget window;
    window.resize(80, 40);
    auto* child = new QWidget(&window);
    child->setGeometry(40, 0, 40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(window.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(CursorOverWindow(&window));
    QCursor::setPos(window.mapToGlobal(QPoint(50, 10)));
    EXPECT_FALSE(CursorOverWindow(&window));
    EXPECT_TRUE(CursorOverWindow(child));
}

}  // namespace
}  // namespace tarvina
