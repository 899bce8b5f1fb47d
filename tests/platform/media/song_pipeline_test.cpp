// A file of sound alone plays through a pipeline of its own instead of playbin, and sounds the
// same; one that only begins like such a file but holds more is played by playbin after all.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstring>

#include "platform/media/gst_engine.h"
#include "platform/media/gst_engine_testing.h"
#include "platform/media/gst_song_pipeline.h"
#include "platform/media/gst_warm_up.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

struct Head {
    const char* name;
    QByteArray bytes;
    bool soundOnly;
};

QByteArray bytes(std::initializer_list<unsigned char> b) {
    return QByteArray(reinterpret_cast<const char*>(std::data(b)), static_cast<int>(b.size()));
}

TEST(SoundOnlyHead, IsKnownByItsFirstBytes) {
    const Head heads[] = {
        {"id3v2", QByteArray("ID3\x04\0\0\0\0\0\0", 10), true},
        {"mpeg1_layer3", bytes({0xFF, 0xFB, 0x90, 0x64}), true},
        {"mpeg2_layer2", bytes({0xFF, 0xF4, 0x80, 0x00}), true},
        {"flac", QByteArray("fLaC\0\0\0\x22", 8), true},
        {"wav", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), true},
        // A picture, or a container that may hold one, or a format left to playbin.
        {"aiff",
         QByteArray("FORM\0\0\0\x24"
                    "AIFFCOMM",
                    16),
         false},
        {"avi", QByteArray("RIFF\x24\0\0\0AVI LIST", 16), false},
        {"ogg", QByteArray("OggS\0\x02\0\0", 8), false},
        {"mp4",
         QByteArray("\0\0\0\x20"
                    "ftypisom",
                    12),
         false},
        {"mpeg_ts", bytes({0x47, 0x40, 0x00, 0x10}), false},
        {"mpeg_ps", bytes({0x00, 0x00, 0x01, 0xBA}), false},
        {"adts_aac", bytes({0xFF, 0xF1, 0x50, 0x80}), false},
        {"sync_with_reserved_version", bytes({0xFF, 0xEB, 0x90, 0x64}), false},
        {"sync_with_bad_bitrate", bytes({0xFF, 0xFB, 0xF0, 0x64}), false},
        {"sync_with_bad_rate", bytes({0xFF, 0xFB, 0x9C, 0x64}), false},
        {"short_riff", QByteArray("RIFF\x24\0\0\0WA", 10), false},
        {"empty", QByteArray(), false},
    };
    for (const Head& head : heads) {
        SCOPED_TRACE(head.name);
        EXPECT_EQ(beginsAsSoundOnly(reinterpret_cast<const unsigned char*>(head.bytes.constData()),
                                    static_cast<std::size_t>(head.bytes.size())),
                  head.soundOnly);
    }
}

bool playedByPlaybin(MediaEngine& engine) {
    GstElement* pipeline = gstEnginePipeline(engine);
    return pipeline && std::strcmp(G_OBJECT_TYPE_NAME(pipeline), "GstPlayBin") == 0;
}

// The tone from half a second on, at full level, starting where it was sought.
void expectTone(MediaEngine& engine) {
    SinkTap::Record heard;
    ASSERT_NO_FATAL_FAILURE(expectToneFromHalfASecond(engine, &heard));
    EXPECT_NEAR(heard.stamps.front().stream, 0.5, 0.06);
}

TEST(SongPipeline, SoundOnlyFilesPlayWithoutPlaybin) {
    for (const QString& path : {media("tone.wav"), media("tone_plain.mp3"), media("tone.mp2"),
                                libraryMedia("tone.flac")}) {
        SCOPED_TRACE(path.toStdString());
        if (!QFile::exists(path)) continue;  // an encoder that is not installed
        for (auto engine : {makeGstEngine(), makeGstEngineRendering(path)}) {
            engine->RenderFile(path);
            EXPECT_FALSE(playedByPlaybin(*engine));
            EXPECT_NEAR(engine->Duration(), 2.0, 0.1);
            EXPECT_THROW(engine->WindowStyle(), MediaError);
            expectTone(*engine);
        }
    }
}

// An ID3 tag in front of a clip: it begins like an MP3, but holds a picture as well.
QString taggedClip() {
    QFile clip(libraryMedia("clip.mkv"));
    if (!clip.open(QIODevice::ReadOnly)) return {};
    const QString path = QDir(scratchDir()).filePath("tagged_clip.mp3");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(QByteArray("ID3\x04\0\0\0\0\0\0", 10));
    out.write(clip.readAll());
    return path;
}

TEST(SongPipeline, MoreThanASongIsPlayedWithItsPictureAfterAll) {
    const QString path = taggedClip();
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(soundOnlyFile(path));
    for (auto engine : {makeGstEngine(), makeGstEngineRendering(path)}) {
        engine->RenderFile(path);
        EXPECT_TRUE(playedByPlaybin(*engine));
        EXPECT_NEAR(engine->Duration(), 2.0, 0.15);
        EXPECT_NE(engine->WindowStyle(), 0);
        expectTone(*engine);
    }
    // Started as a song by a launch, though the file has changed into a clip since it was read.
    auto engine = makeGstSongEngineRendering(libraryMedia("clip.mkv"));
    engine->RenderFile(libraryMedia("clip.mkv"));
    EXPECT_TRUE(playedByPlaybin(*engine));
    EXPECT_NE(engine->WindowStyle(), 0);
    expectTone(*engine);
}

// At launch with a song, its engine is made beside the window's start-up, once; a clip's is left
// to the window, whose picture it shows.
TEST(SongPipeline, ALaunchWithASongHasItsEngineReadyFromTheWarmUp) {
    {
        GstWarmUp warmUp;
        warmUp.startSong(media("tone_plain.mp3"));
        ASSERT_TRUE(warmUp.makesSongEngine());
        auto engine = warmUp.takeSongEngine();
        ASSERT_TRUE(engine);
        EXPECT_TRUE(gstEnginePipeline(*engine)) << "on its way to preroll";
        EXPECT_FALSE(warmUp.takeSongEngine());
        engine->RenderFile(media("tone_plain.mp3"));
        EXPECT_FALSE(playedByPlaybin(*engine));
        expectTone(*engine);
    }
    GstWarmUp warmUp;
    warmUp.startSong(media("clip.avi"));
    EXPECT_FALSE(warmUp.makesSongEngine());
    EXPECT_FALSE(warmUp.takeSongEngine());
}

}  // namespace
}  // namespace tarvina::test
