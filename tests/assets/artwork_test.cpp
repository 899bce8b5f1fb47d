// The pictures stored with the window: present under their names, at their sizes (and twice that
// at @2x), and the reel pictures fitting the cassette behind them.

#include "assets/artwork.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <memory>

namespace tarvina {
namespace {

struct Expected {
    const char* name;
    int width, height;
};

const Expected kPictures[] = {
    {"deck", 547, 574},
    {"cassette_open", 330, 59},
    {"cassette_lid", 320, 116},
    {"cassette_closed", 308, 150},
    {"reel1", 187, 28},
    {"reel2", 187, 28},
    {"reel3", 187, 28},
    {"record_normal", 42, 65},
    {"record_down", 42, 65},
    {"record_hover", 42, 65},
    {"record_down_hover", 42, 65},
    {"exit", 29, 25},
    {"fullscreen", 29, 25},
    {"bar_play", 22, 17},
    {"bar_pause", 22, 17},
    {"bar_stop", 22, 17},
    {"bar_normal_screen", 24, 17},
    {"slider_bar", 106, 10},
    {"key_cursor", 32, 32},
    {"icon64", 64, 64},
    {"lamp_lit", 10, 10},
    {"counter_drums", 7, 168},
};

TEST(Artwork, EveryPictureHasItsSizeAndADoubleSizeRendering) {
    for (const Expected& e : kPictures) {
        SCOPED_TRACE(e.name);
        const Picture one = loadArtwork(e.name);
        ASSERT_TRUE(one);
        EXPECT_EQ(one->size(), QSize(e.width, e.height));
        const Picture two = loadArtwork(e.name, 2.0);
        ASSERT_TRUE(two);
        EXPECT_EQ(two->size(), QSize(2 * e.width, 2 * e.height));
        EXPECT_EQ(two->deviceIndependentSize(), QSizeF(e.width, e.height));
    }
    EXPECT_FALSE(loadArtwork("no_such_picture"));
}

// A preloaded picture is the same as one decoded on the spot, at either ratio; one collected
// twice, or never preloaded, is decoded again; a name unknown to the resource stays empty.
TEST(Artwork, PreloadedPicturesAreTheOnesDecodedOnTheSpot) {
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const Picture direct = loadArtwork("deck", ratio);
        const Picture reel = loadArtwork("reel2", ratio);
        const ArtworkPreload preload({"deck", "reel2", "no_such_picture"}, ratio);
        const Picture first = loadArtwork("deck", ratio);
        ASSERT_TRUE(first);
        EXPECT_EQ(*first, *direct);
        EXPECT_EQ(first->devicePixelRatio(), ratio);
        EXPECT_EQ(*loadArtwork("deck", ratio), *direct);
        EXPECT_EQ(*loadArtwork("reel2", ratio), *reel);
        EXPECT_FALSE(loadArtwork("no_such_picture", ratio));
        EXPECT_EQ(*loadArtwork("exit", ratio), *loadArtwork("exit", ratio));
    }
}

// A window's own preload beside one started earlier: each picture decoded once, by the first,
// and collected whole whichever ends first.
TEST(Artwork, APreloadLeavesToAnEarlierOneWhatItIsDecoding) {
    const Picture deck = loadArtwork("deck");
    const Picture reel = loadArtwork("reel2");
    auto early = std::make_unique<ArtworkPreload>(QStringList{"deck"}, 1.0);
    {
        const ArtworkPreload window({"deck", "reel2"}, 1.0);
        EXPECT_EQ(*loadArtwork("reel2"), *reel);
    }
    EXPECT_EQ(*loadArtwork("deck"), *deck);  // still the early one's, not dropped with the other
    {
        const ArtworkPreload window({"deck"}, 1.0);
        early.reset();  // ends first: what it decoded is gone, the other's own pictures are not
        EXPECT_EQ(*loadArtwork("deck"), *deck);
    }
}

// A preload ended with its pictures still decoding waits for its threads and leaves nothing
// behind that a later load could collect (the sanitizer build watches the threads).
TEST(Artwork, APreloadEndedEarlyLeavesLoadingAsBefore) {
    const Picture direct = loadArtwork("deck", 2.0);
    for (int i = 0; i < 20; ++i) {
        const ArtworkPreload preload({"deck", "cassette_closed", "cassette_lid", "reel1"}, 2.0);
    }
    const Picture again = loadArtwork("deck", 2.0);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *direct);
}

int maxChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The reel strip lies at (60, 52) in the closed cassette. Its outermost pixels must continue
// the cassette around it, or the strip shows as a patch with an edge.
TEST(Artwork, ReelStripsContinueTheCassetteAtTheirBorder) {
    for (double ratio : {1.0, 2.0}) {
        const int s = static_cast<int>(ratio);
        const QImage cassette =
            loadArtwork("cassette_closed", ratio)->convertToFormat(QImage::Format_ARGB32);
        for (const char* name : {"reel1", "reel2", "reel3"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(s) + "x");
            const QImage reel = loadArtwork(name, ratio)->convertToFormat(QImage::Format_ARGB32);
            const QPoint origin(60 * s, 52 * s);
            int worst = 0;
            for (int x = 0; x < reel.width(); ++x)
                for (int y : {0, reel.height() - 1})
                    worst = std::max(worst,
                                     maxChannelDifference(reel.pixel(x, y),
                                                          cassette.pixel(origin + QPoint(x, y))));
            for (int y = 0; y < reel.height(); ++y)
                for (int x : {0, reel.width() - 1})
                    worst = std::max(worst,
                                     maxChannelDifference(reel.pixel(x, y),
                                                          cassette.pixel(origin + QPoint(x, y))));
            EXPECT_LE(worst, 2);
            // Opaque everywhere: the strip hides the hub-less holes of the cassette.
            for (int y = 0; y < reel.height(); ++y)
                for (int x = 0; x < reel.width(); ++x)
                    ASSERT_EQ(qAlpha(reel.pixel(x, y)), 255) << x << "," << y;
        }
    }
}

// The three phases must show the hubs turned, not the same picture three times, and the
// left hub of phase n must differ from phase n+1 in the same way each step.
TEST(Artwork, ReelPhasesTurnTheHubs) {
    const QImage r[3] = {*loadArtwork("reel1"), *loadArtwork("reel2"), *loadArtwork("reel3")};
    const QRect leftHub(28, 0, 27, 28);  // around the left hub, centred at x 41.5 in the strip
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage a = r[i].copy(leftHub), b = r[(i + 1) % 3].copy(leftHub);
        EXPECT_NE(a, b);
    }
    // Between the hubs, the tape seen through the window does not change.
    const QRect window(70, 6, 50, 16);
    EXPECT_EQ(r[0].copy(window), r[1].copy(window));
    EXPECT_EQ(r[1].copy(window), r[2].copy(window));
}

}  // namespace
}  // namespace tarvina
