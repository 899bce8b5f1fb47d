// The wheel on a screen of twice the density (run with QT_SCALE_FACTOR=2; skipped otherwise): the
// face is drawn in device pixels from the same notches the logical face has, not the logical face
// doubled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "wheel_fixture.h"

namespace tarvina::test {
namespace {

std::vector<int> grayRow(const QImage& img, int y, int from, int to) {
    std::vector<int> out;
    for (int x = from; x < to; ++x) out.push_back(qGray(img.pixel(x, y)));
    return out;
}

// The notch pixels along a row: far darker than the brightest pixel near them (a notch is a
// tenth of its surround, its shadow six tenths, its edge lifted).
std::vector<bool> notchPixels(const std::vector<int>& row, int reach) {
    const int n = static_cast<int>(row.size());
    std::vector<bool> dark(row.size());
    for (int i = 0; i < n; ++i) {
        int bright = 0;
        for (int j = std::max(0, i - reach); j <= std::min(n - 1, i + reach); ++j)
            bright = std::max(bright, row[static_cast<size_t>(j)]);
        dark[static_cast<size_t>(i)] = row[static_cast<size_t>(i)] * 100 < bright * 45;
    }
    return dark;
}

// Centres of the runs of notch pixels; notches that crowd together at the far end may run into
// one.
std::vector<double> centres(const std::vector<bool>& dark) {
    const int n = static_cast<int>(dark.size());
    std::vector<double> out;
    for (int i = 0; i < n;) {
        if (!dark[static_cast<size_t>(i)]) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < n && dark[static_cast<size_t>(i)]) ++i;
        out.push_back((start + i - 1) / 2.0);
    }
    return out;
}

double nearest(const std::vector<double>& in, double x) {
    double best = 1e9;
    for (double c : in) best = std::min(best, std::abs(c - x));
    return best;
}

TEST(DenseWheel, FaceIsDrawnInDevicePixelsFromTheLogicalNotches) {
    WheelHost host;
    PropertyBag bag = balanceBag();
    bvlWHEEL* wheel = host.add("bvlWHEEL1", &bag, QRect(10, 10, 150, 24));
    if (wheel->pixelRatio() != 2.0) GTEST_SKIP() << "needs a device pixel ratio of 2";
    const QRect face = wheel->faceRect();
    const Surface& fine = wheel->fineSurface();
    ASSERT_EQ(fine.size(), wheel->size() * 2);
    const double n = face.width() - 1;
    // The middle of the face, where the notches stand well apart.
    auto middle = [n](double x) { return x > 3 * n / 8 && x < 5 * n / 8; };

    bool offTheLogicalGrid = false;
    const QPoint grip = face.center();
    host.press(wheel, grip);
    for (int step = 0; step <= 9; ++step) {
        SCOPED_TRACE(step);
        const int y = face.center().y();
        const auto logicalDark =
            notchPixels(grayRow(wheel->surface().image(), y, face.left(), face.right() + 1), 3);
        const auto denseDark =
            notchPixels(grayRow(fine.image(), 2 * y, 2 * face.left(), 2 * (face.right() + 1)), 6);
        const auto logical = centres(logicalDark);
        std::vector<double> dense;  // in logical pixels
        for (double c : centres(denseDark)) dense.push_back((c + 0.5) / 2.0 - 0.5);
        ASSERT_GT(logical.size(), 5u);
        // Every notch of either face has one of the other within a logical pixel: as many
        // notches, at the same places.
        for (double c : logical) {
            if (middle(c)) {
                EXPECT_LE(nearest(dense, c), 1.0) << "logical " << c;
            }
        }
        for (double c : dense) {
            if (middle(c)) {
                EXPECT_LE(nearest(logical, c), 1.0) << "dense " << c;
            }
        }
        // The logical face doubled would be dark exactly on the two device pixels of each dark
        // logical one.
        for (size_t d = 0; d < denseDark.size(); ++d)
            if (denseDark[d] != logicalDark[d / 2]) offTheLogicalGrid = true;
        host.move(wheel, grip + QPoint(step + 1, 0));
    }
    host.release(wheel, grip + QPoint(10, 0));
    EXPECT_TRUE(offTheLogicalGrid) << "the face is the logical face doubled";
}

}  // namespace
}  // namespace tarvina::test
