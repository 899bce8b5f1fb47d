// Which pixels of a mask picture are cut from the key.
#include "controls/image_key/key_mask.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tarvina {
namespace {

QImage keyOnGround(int groundLevel) {
    QImage img(20, 30, QImage::Format_RGB32);
    img.fill(QColor(groundLevel, groundLevel, groundLevel));
    for (int y = 0; y < 26; ++y)
        for (int x = 4; x < 16; ++x) img.setPixelColor(x, y, QColor(210, 200, 190));
    return img;
}

TEST(KeyMask, CutsTheDarkGroundJoinedToTheBorder) {
    QImage img = keyOnGround(0);
    // A dark print in the middle of the face is part of the key.
    for (int y = 10; y < 14; ++y)
        for (int x = 8; x < 12; ++x) img.setPixelColor(x, y, Qt::black);
    const QRegion cut = maskedOutRegion(img);
    EXPECT_TRUE(cut.contains(QPoint(0, 0)));
    EXPECT_TRUE(cut.contains(QPoint(19, 15)));
    EXPECT_TRUE(cut.contains(QPoint(10, 28)));
    EXPECT_FALSE(cut.contains(QPoint(4, 0)));
    EXPECT_FALSE(cut.contains(QPoint(10, 12)));
    EXPECT_FALSE(cut.contains(QPoint(15, 25)));
}

TEST(KeyMask, GroundMustBeCloseToPureBlack) {
    struct {
        int level;
        bool cut;
    } cases[] = {{0, true}, {kMaskDarkLimit, true}, {kMaskDarkLimit + 1, false}, {128, false}};
    for (auto c : cases) {
        EXPECT_EQ(maskedOutRegion(keyOnGround(c.level)).contains(QPoint(1, 1)), c.cut)
            << "ground " << c.level;
    }
    // Dark but strongly coloured is no ground (all three channels must be dark).
    QImage red = keyOnGround(0);
    red.setPixelColor(0, 0, QColor(120, 0, 0));
    EXPECT_FALSE(maskedOutRegion(red).contains(QPoint(0, 0)));
}

TEST(KeyMask, TransparentPixelsAreCutAndSizeIsLogical) {
    QImage img(40, 60, QImage::Format_ARGB32);
    img.fill(QColor(255, 255, 255, 255));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 2; ++x) img.setPixelColor(x, y, QColor(255, 255, 255, 0));
    img.setDevicePixelRatio(2.0);
    const QRegion cut = maskedOutRegion(img);
    EXPECT_LE(cut.boundingRect().right(), 0);
    EXPECT_EQ(cut.boundingRect().bottom(), 29);
    EXPECT_TRUE(maskedOutRegion(QImage()).isEmpty());
}

// A dense mask is read in its own pixels: a logical pixel that shows any of the key stays (the
// hit area covers all that is drawn), one that shows only ground is cut, at 2x and at 1.5x.
TEST(KeyMask, DenseMaskKeepsEveryLogicalPixelThatShowsTheKey) {
    for (double ratio : {2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        const int w = static_cast<int>(20 * ratio), h = static_cast<int>(30 * ratio);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::black);
        // The key's left edge falls inside logical pixel 4, its right edge inside pixel 15.
        const int left = static_cast<int>(4.5 * ratio), right = static_cast<int>(15.5 * ratio);
        for (int y = 0; y < h - 4; ++y)
            for (int x = left; x < right; ++x) img.setPixelColor(x, y, QColor(210, 200, 190));
        img.setDevicePixelRatio(ratio);
        const QRegion cut = maskedOutRegion(img);
        EXPECT_TRUE(cut.contains(QPoint(3, 5)));
        EXPECT_FALSE(cut.contains(QPoint(4, 5)));
        EXPECT_FALSE(cut.contains(QPoint(15, 5)));
        EXPECT_TRUE(cut.contains(QPoint(16, 5)));
        EXPECT_TRUE(cut.contains(QPoint(10, 29)));
        EXPECT_EQ(cut.boundingRect(), QRect(0, 0, 20, 30));
    }
}

}  // namespace
}  // namespace tarvina
