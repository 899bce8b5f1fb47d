#include "platform/region.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tarvina {
namespace {

// Every pixel of the region, row by row, as text: '#' inside, '.' outside.
std::string picture(const Region& r, int w, int h) {
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out += r.contains(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(Region, RectangleExcludesRightAndBottom) {
    const Region r = Region::rect(1, 2, 4, 5);
    EXPECT_EQ(r.bounds(), QRect(1, 2, 3, 3));
    EXPECT_TRUE(r.contains(1, 2));
    EXPECT_TRUE(r.contains(3, 4));
    EXPECT_FALSE(r.contains(4, 4));
    EXPECT_FALSE(r.contains(3, 5));
    EXPECT_FALSE(r.contains(0, 2));
    // Reversed corners give the same pixels; equal corners give nothing.
    EXPECT_EQ(Region::rect(4, 5, 1, 2), r);
    EXPECT_TRUE(Region::rect(3, 3, 3, 9).isEmpty());
}

struct RoundCase {
    const char* name;
    int l, t, r, b, ew, eh;
    QRect bounds;
};

class RoundedOutline : public ::testing::TestWithParam<RoundCase> {};

// The rounded outlines cover the box one pixel short at the right and bottom, are symmetric in
// both directions and never exceed that box.
TEST_P(RoundedOutline, CoversTheBoxShortOfRightAndBottomSymmetrically) {
    const RoundCase& c = GetParam();
    const Region r = Region::roundRect(c.l, c.t, c.r, c.b, c.ew, c.eh);
    EXPECT_EQ(r.bounds(), c.bounds);
    const QRect box = c.bounds;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const int mx = box.left() + box.right() - x;
            const int my = box.top() + box.bottom() - y;
            ASSERT_EQ(r.contains(x, y), r.contains(mx, y)) << x << "," << y;
            ASSERT_EQ(r.contains(x, y), r.contains(x, my)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundedOutline,
    ::testing::Values(RoundCase{"frame75x18", 0, 0, 76, 19, 9, 9, QRect(0, 0, 75, 18)},
                      RoundCase{"frame100x60", 0, 0, 101, 61, 30, 30, QRect(0, 0, 100, 60)},
                      RoundCase{"inner", 8, 8, 93, 53, 14, 14, QRect(8, 8, 84, 44)},
                      RoundCase{"fullEnds", 0, 0, 121, 41, 40, 40, QRect(0, 0, 120, 40)},
                      RoundCase{"oversizedCorner", 2, 3, 13, 9, 50, 50, QRect(2, 3, 10, 5)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Region, SmallEllipsesAndCornersAsPictures) {
    // The inscribed ellipse of a 7 x 5 box and corners of 4 cut from an 8 x 6 box: a pixel
    // belongs to the outline when its centre lies within the corner ellipse.
    EXPECT_EQ(picture(Region::ellipse(0, 0, 8, 6), 8, 6),
              ".#####..\n"
              "#######.\n"
              "#######.\n"
              "#######.\n"
              ".#####..\n"
              "........\n");
    EXPECT_EQ(picture(Region::roundRect(0, 0, 9, 7, 4, 4), 9, 7),
              ".######..\n"
              "########.\n"
              "########.\n"
              "########.\n"
              "########.\n"
              ".######..\n"
              ".........\n");
    // A corner ellipse narrower than two pixels leaves the plain (one pixel smaller) rectangle.
    EXPECT_EQ(Region::roundRect(0, 0, 9, 7, 1, 6), Region::rect(0, 0, 8, 6));
}

TEST(Region, EllipseAreaIsCloseToTheTrueEllipse) {
    const Region r = Region::ellipse(0, 0, 201, 81);
    const double expected = 3.14159265358979 * 100.0 * 40.0;
    EXPECT_NEAR(static_cast<double>(r.area()), expected, expected * 0.01);
}

TEST(Region, XorCutsTheRingAndOrJoins) {
    Region ring = Region::rect(0, 0, 10, 8);
    ring.combineXor(Region::rect(2, 2, 8, 6));
    EXPECT_EQ(ring.area(), 10 * 8 - 6 * 4);
    EXPECT_TRUE(ring.contains(1, 1));
    EXPECT_FALSE(ring.contains(2, 2));
    EXPECT_FALSE(ring.contains(7, 5));
    EXPECT_TRUE(ring.contains(8, 5));

    // Exclusive or of overlapping pieces keeps only what one of them covers.
    Region x = Region::rect(0, 0, 4, 1);
    x.combineXor(Region::rect(2, 0, 6, 1));
    EXPECT_EQ(picture(x, 6, 1), "##..##\n");

    Region joined = Region::rect(0, 0, 2, 2);
    joined.combineOr(Region::rect(5, 1, 7, 3));
    joined.combineOr(Region());
    EXPECT_EQ(picture(joined, 7, 3),
              "##.....\n"
              "##...##\n"
              ".....##\n");
    // The same region combined with itself by exclusive or is empty.
    Region self = Region::ellipse(0, 0, 30, 20);
    self.combineXor(Region::ellipse(0, 0, 30, 20));
    EXPECT_TRUE(self.isEmpty());
}

TEST(Region, BecomesAWidgetMaskWithTheSamePixels) {
    Region ring = Region::roundRect(0, 0, 41, 21, 12, 12);
    ring.combineXor(Region::roundRect(3, 3, 38, 18, 6, 6));
    const QRegion q = ring.toQRegion();
    for (int y = -1; y <= 21; ++y) {
        for (int x = -1; x <= 41; ++x) {
            ASSERT_EQ(q.contains(QPoint(x, y)), ring.contains(x, y)) << x << "," << y;
        }
    }
    QWidget w;
    w.resize(40, 20);
    setWindowRegion(&w, &ring);
    EXPECT_EQ(w.mask(), q);
    // An empty outline hides everything rather than removing the mask.
    const Region none;
    setWindowRegion(&w, &none);
    EXPECT_FALSE(w.mask().isEmpty());
    EXPECT_TRUE(w.mask().intersected(w.rect()).isEmpty());
    setWindowRegion(&w, nullptr);
    EXPECT_TRUE(w.mask().isEmpty());
}

}  // namespace
}  // namespace tarvina
