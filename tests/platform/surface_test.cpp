#include "platform/surface.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvina {
namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;

std::string row(const Surface& s, int y, int32_t ink) {
    std::string out;
    for (int x = 0; x < s.ScaleWidth(); ++x) out += s.Point(x, y) == ink ? '#' : '.';
    return out;
}

TEST(Surface, BackColourClearsAndPointsReadBack) {
    Surface s(4, 3);
    s.setBackColor(kBlue);
    EXPECT_EQ(s.BackColor(), kBlue);
    EXPECT_EQ(s.Point(3, 2), kBlue);
    s.PSet(1, 1, kRed);
    s.PSet(9, 9, kRed);  // outside: ignored
    EXPECT_EQ(s.Point(1, 1), kRed);
    EXPECT_EQ(s.Point(4, 0), -1);
    // Colours are 0x00BBGGRR.
    EXPECT_EQ(s.image().pixel(1, 1), qRgb(255, 0, 0));
}

TEST(Surface, LinesLeaveOutTheirLastPoint) {
    Surface s(8, 8);
    s.Line(1, 0, 5, 0, kRed);
    EXPECT_EQ(row(s, 0, kRed), ".####...");
    s.Line(6, 1, 2, 1, kRed);  // drawn backwards: (6,1) down to (3,1)
    EXPECT_EQ(row(s, 1, kRed), "...####.");
    s.Line(7, 2, 7, 6, kRed);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(s.Point(7, y) == kRed, y >= 2 && y < 6) << y;
    Surface d(5, 5);
    d.Line(0, 0, 4, 4, kBlue);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Point(i, i) == kBlue, i < 4) << i;
    // A line of no length draws nothing.
    Surface e(3, 3);
    e.Line(1, 1, 1, 1, kRed);
    EXPECT_EQ(e.Point(1, 1), 0);
}

TEST(Surface, StretchedCopyTakesNearestPixelsWithoutBlending) {
    Surface src(4, 2);
    src.PSet(0, 0, kRed);
    src.PSet(1, 0, kBlue);
    src.PSet(2, 0, 0x00FF00);
    src.PSet(3, 0, 0xFFFFFF);
    // One line stretched over a block: every row repeats the line.
    Surface dst(6, 5);
    dst.stretchFrom(src, QRect(0, 0, 4, 1), QRect(1, 1, 4, 3));
    for (int y = 1; y <= 3; ++y) {
        EXPECT_EQ(dst.Point(1, y), kRed);
        EXPECT_EQ(dst.Point(4, y), 0xFFFFFF);
    }
    EXPECT_EQ(dst.Point(1, 0), 0);
    EXPECT_EQ(dst.Point(5, 2), 0);
    // One pixel wide source column fills the whole width.
    Surface col(3, 4);
    col.stretchFrom(src, QRect(1, 0, 1, 1), QRect(0, 0, 3, 4));
    EXPECT_EQ(col.Point(2, 3), kBlue);
    // Enlarging two pixels to five gives only the two source colours, in order.
    Surface wide(5, 1);
    wide.stretchFrom(src, QRect(0, 0, 2, 1), QRect(0, 0, 5, 1));
    std::string seen;
    for (int x = 0; x < 5; ++x) seen += wide.Point(x, 0) == kRed ? 'r' : 'b';
    EXPECT_EQ(seen, "rrbbb");
    // Shrinking four to two takes the source pixels nearest the destination centres, 1 and 3.
    Surface narrow(2, 1);
    narrow.stretchFrom(src, QRect(0, 0, 4, 1), QRect(0, 0, 2, 1));
    EXPECT_EQ(narrow.Point(0, 0), kBlue);
    EXPECT_EQ(narrow.Point(1, 0), 0xFFFFFF);
    // Parts outside either surface are clipped, not wrapped.
    Surface clip(3, 1);
    clip.stretchFrom(src, QRect(2, 0, 4, 1), QRect(-1, 0, 4, 1));
    EXPECT_EQ(clip.Point(0, 0), 0xFFFFFF);
    EXPECT_EQ(clip.Point(1, 0), 0);
}

TEST(Surface, ResizeKeepsTheDrawingAndFillsWithTheBackground) {
    Surface s(2, 2);
    s.setBackColor(kBlue);
    s.PSet(1, 1, kRed);
    s.resize(4, 3);
    EXPECT_EQ(s.Point(1, 1), kRed);
    EXPECT_EQ(s.Point(3, 2), kBlue);
}

TEST(SurfaceWidget, SurfaceFollowsTheWidgetAndPaintsWhatWasDrawn) {
    SurfaceWidget w;
    w.resize(30, 10);
    w.surface().setBackColor(kRed);
    w.surface().PSet(5, 5, kBlue);
    EXPECT_EQ(w.surface().size(), QSize(30, 10));
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0));
    w.resize(40, 12);
    EXPECT_EQ(w.surface().size(), QSize(40, 12));
    EXPECT_EQ(w.surface().Point(5, 5), kBlue);
}

}  // namespace
}  // namespace tarvina
