// Every format of a music library the deck takes, through the GStreamer engine: the table of
// media kinds knows the file by its name and by what it holds, and the engine plays its tone
// (and shows its picture) for its whole length. A format whose encoder is not installed has no
// file to play; its case says so and is skipped.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/media/gst_engine.h"
#include "platform/media/media_kinds.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

struct Format {
    const char* file;
    bool video;
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.file; }

class Plays : public ::testing::TestWithParam<Format> {};

TEST_P(Plays, TheTableTakesItAndTheEngineSoundsItsTone) {
    const QString path = libraryMedia(GetParam().file);
    if (!QFile::exists(path)) GTEST_SKIP() << GetParam().file << ": its encoder is not installed";
    EXPECT_TRUE(isMediaName(QFileInfo(path).fileName()));
    EXPECT_TRUE(isMediaFile(path));

    auto engine = makeGstEngine();
    engine->RenderFile(path);
    EXPECT_NEAR(engine->Duration(), 2.0, 0.15);
    bool hasVideo = true;
    try {
        hasVideo = engine->WindowStyle() != 0;
    } catch (const MediaError&) {
        hasVideo = false;
    }
    EXPECT_EQ(hasVideo, GetParam().video);

    expectToneFromHalfASecond(*engine);
}

INSTANTIATE_TEST_SUITE_P(Library, Plays,
                         ::testing::Values(Format{"tone.flac", false}, Format{"tone.ogg", false},
                                           Format{"tone.opus", false}, Format{"tone.m4a", false},
                                           Format{"tone.aac", false}, Format{"tone.wma", false},
                                           Format{"tone.mka", false}, Format{"tone.aiff", false},
                                           Format{"tone.wv", false}, Format{"tone.ac3", false},
                                           Format{"clip.mp4", true}, Format{"clip.mkv", true},
                                           Format{"clip.webm", true}, Format{"clip.ogv", true},
                                           Format{"clip.ts", true}),
                         [](const auto& p) { return testName(p.param.file); });

}  // namespace
}  // namespace tarvina::test
