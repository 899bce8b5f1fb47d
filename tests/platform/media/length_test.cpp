// True lengths: files whose length GStreamer only estimates (bare MPEG audio or ADTS frames, an
// MPEG program stream, Matroska written as a stream) play to their real end, the position is not
// held at the estimate, and the length read at the end is the end of the sound. Bare frames are
// counted, so their length is exact already when the file is loaded.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "platform/media/gst_duration.h"
#include "platform/media/gst_engine.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

struct LengthCase {
    const char* file;
    bool exactAtLoad;  // frames counted while loading
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.file; }

class TrueLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(TrueLength, TheFilePlaysToTheEndOfItsSoundAndThatIsItsLength) {
    const QString path = libraryMedia(GetParam().file);
    if (!QFile::exists(path)) GTEST_SKIP() << GetParam().file << ": its encoder is not installed";
    const double sound = decodedSeconds(path);
    ASSERT_GT(sound, 10.0);

    auto engine = makeGstEngine();
    engine->RenderFile(path);
    const double atLoad = engine->Duration();
    if (GetParam().exactAtLoad) {
        EXPECT_NEAR(atLoad, sound, 0.005);
    }

    // The last stretch: from a little before the length given at the load to the end.
    engine->SetCurrentPosition(atLoad - 1.0);
    engine->Run();
    double before = 0.0;  // the furthest position read before the end
    ASSERT_TRUE(waitUntil([&] {
        const double p = engine->CurrentPosition();
        if (p == engine->Duration()) return true;
        before = std::max(before, p);
        return false;
    }));
    const double end = engine->Duration();
    EXPECT_NEAR(end, sound, 0.03) << "length given at the load: " << atLoad;
    EXPECT_LE(before, end);
    EXPECT_EQ(engine->CurrentPosition(), end);  // and it stays there
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TrueLength,
    ::testing::Values(LengthCase{"vbr_plain.mp3", true}, LengthCase{"adts.aac", true},
                      LengthCase{"cbr.mp2", true}, LengthCase{"program.mpg", false},
                      LengthCase{"streamed.mka", false}, LengthCase{"streamed.webm", false}),
    [](const auto& p) { return testName(p.param.file); });

// The count on its own thread: a song's frames, and no count for a file of another kind.
TEST(LengthScanOf, ASongIsCountedOnAThreadOfItsOwnAndOtherKindsAreNot) {
    const LengthScan song(QFile::encodeName(libraryMedia("vbr_plain.mp3")).toStdString());
    const auto counted = song.result(5000);
    ASSERT_TRUE(counted.has_value());
    EXPECT_NEAR(*counted, 12.04, 0.01);
    EXPECT_FALSE(song.running());
    const LengthScan wave(QFile::encodeName(libraryMedia("tone2.wav")).toStdString());
    EXPECT_FALSE(wave.result(5000).has_value());
    EXPECT_FALSE(wave.running());
}

}  // namespace
}  // namespace tarvina::test
