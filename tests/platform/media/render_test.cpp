// Rendering: every kind the open dialog offers is ready to play on the next line, with its true
// length; what is not a playable file is refused with MediaError.
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/file_names.h"
#include "platform/media/gst_engine.h"
#include "platform/media/gst_engine_testing.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

struct Kind {
    const char* file;
    double minLength, maxLength;  // seconds
    bool video;
    double seekSlack = 0.06;  // first sound after a seek, seconds
};

// The clips are 2 s long; an MPEG program stream's length comes from its clock references,
// which lead the samples, and an MP3 encoder pads the last frame.
const Kind kKinds[] = {
    {"tone.wav", 1.99, 2.01, false},      {"tone_xing.mp3", 1.99, 2.1, false},
    {"tone_plain.mp3", 1.99, 2.1, false}, {"tone.mp2", 1.99, 2.1, false},
    {"clip.avi", 1.99, 2.01, true},       {"clip.mpg", 1.5, 2.1, true, 0.15},
    {"clip.mov", 1.99, 2.01, true},
};

class RenderKind : public ::testing::TestWithParam<Kind> {
  protected:
    void checkRendered(const std::shared_ptr<MediaEngine>& engine);
};

// A fresh engine, or one whose pipeline for the file was set on its way at launch (or for
// another file, which it then leaves): the same file, length, place and sound.
enum class Made { Fresh, StartedAtLaunch, StartedForAnother };

std::shared_ptr<MediaEngine> engineFor(Made made, const QString& path) {
    switch (made) {
        case Made::StartedAtLaunch:
            return makeGstEngineRendering(path);
        case Made::StartedForAnother:
            return makeGstEngineRendering(media("tone.wav") == path ? media("tone.mp2")
                                                                    : media("tone.wav"));
        case Made::Fresh:
            break;
    }
    return makeGstEngine();
}

TEST_P(RenderKind, IsPrerolledWithLengthAndSeeksAtOnce) {
    for (const Made made : {Made::Fresh, Made::StartedAtLaunch, Made::StartedForAnother}) {
        SCOPED_TRACE(static_cast<int>(made));
        checkRendered(engineFor(made, media(GetParam().file)));
    }
}

void RenderKind::checkRendered(const std::shared_ptr<MediaEngine>& engine) {
    const Kind& kind = GetParam();
    engine->RenderFile(media(kind.file));
    EXPECT_GE(engine->Duration(), kind.minLength);
    EXPECT_LE(engine->Duration(), kind.maxLength);
    EXPECT_EQ(engine->CurrentPosition(), 0.0);
    gint64 start = 0;  // the pipeline's own count at the first sample
    ASSERT_TRUE(gst_element_query_position(gstEnginePipeline(*engine), GST_FORMAT_TIME, &start));

    engine->SetCurrentPosition(1.0);
    settle(*engine);
    EXPECT_NEAR(engine->CurrentPosition(), 1.0, 0.05);

    // The sound that follows is the file from one second on.
    SinkTap tap(*engine, "tap");
    ASSERT_TRUE(playUntil(*engine, 1.3));
    const auto record = tap.snapshot();
    ASSERT_FALSE(record.stamps.empty());
    // A program stream's demuxer starts the sound a little late after a seek.
    EXPECT_NEAR(record.stamps.front().stream - double(start) / GST_SECOND, 1.0, kind.seekSlack);

    if (kind.video) {
        EXPECT_NE(engine->WindowStyle(), 0);
    } else {
        EXPECT_THROW(engine->WindowStyle(), MediaError);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RenderKind, ::testing::ValuesIn(kKinds),
                         [](const auto& p) { return testName(p.param.file); });

// What cannot be played fails at once and leaves an engine without a file.
class Refused : public ::testing::TestWithParam<const char*> {};

TEST_P(Refused, FailsWithMediaError) {
    const QString path = QString(GetParam()).isEmpty() ? QString() : media(GetParam());
    for (const Made made : {Made::Fresh, Made::StartedAtLaunch}) {
        SCOPED_TRACE(static_cast<int>(made));
        auto engine = engineFor(made, path);
        EXPECT_THROW(engine->RenderFile(path), MediaError);
        EXPECT_THROW(engine->Duration(), MediaError);
        EXPECT_NO_THROW(engine->Run());
        EXPECT_NO_THROW(engine->Stop());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Refused,
                         ::testing::Values("", "missing.mp3", "empty.mp3", "garbage.avi",
                                           "text.mp3", "folder.mp3"),
                         [](const auto& p) { return testName(p.param); });

TEST(Refused, FileWithoutReadPermission) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const QString path = QDir(scratchDir()).filePath("locked.wav");
    ASSERT_TRUE(QFile::copy(media("tone.wav"), path));
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    auto engine = makeGstEngine();
    EXPECT_THROW(engine->RenderFile(path), MediaError);
}

// A name is a name: escaping characters, Cyrillic, a scheme-like prefix in a relative path.
TEST(FileNames, PlayAsLocalFiles) {
    const QString dir = scratchDir();
    const QString names[] = {"мелодия #1 50%?.wav", "http:tone.wav", "a b&c;d'.wav"};
    for (const QString& name : names) {
        ASSERT_TRUE(QFile::copy(media("tone.wav"), QDir(dir).filePath(name)));
    }
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir);
    for (const QString& name : names) {
        auto engine = makeGstEngine();
        EXPECT_NO_THROW(engine->RenderFile(name)) << name.toStdString();
        EXPECT_NO_THROW(EXPECT_NEAR(engine->Duration(), 2.0, 0.01)) << name.toStdString();
    }
    QDir::setCurrent(before);
}

TEST(FileNames, NameThatIsNoTextPlaysFromItsBytes) {
    // The name on disk has bytes that are no UTF-8; the path keeps them.
    const QByteArray dir = QFile::encodeName(scratchDir());
    const QByteArray raw = dir + "/caf\xe9\xff.wav";
    ASSERT_TRUE(QFile::copy(media("tone.wav"), QFile::decodeName(dir + "/copy.wav")));
    ASSERT_EQ(::rename((dir + "/copy.wav").constData(), raw.constData()), 0);
    auto engine = makeGstEngine();
    EXPECT_NO_THROW(engine->RenderFile(fileNameFromBytes(raw)));
    EXPECT_NO_THROW(EXPECT_NEAR(engine->Duration(), 2.0, 0.01));
    // The same name as the desktop would decode it for show names no file.
    EXPECT_THROW(engine->RenderFile(QFile::decodeName(raw)), MediaError);
    ::unlink(raw.constData());  // Qt could not remove it with the folder
}

// A pipe or a device is refused without being opened: opening a pipe waits for a writer.
TEST(Refused, APipeOrADevice) {
    const QString fifo = QDir(scratchDir()).filePath("pipe.mp3");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        auto engine = makeGstEngine();
        EXPECT_THROW(engine->RenderFile(path), MediaError) << path.toStdString();
    }
}

// Without a file the transport is harmless and everything else is an error.
TEST(NoFile, TransportHarmlessOtherCallsFail) {
    auto engine = makeGstEngine();
    EXPECT_NO_THROW(engine->Run());
    EXPECT_NO_THROW(engine->Pause());
    EXPECT_NO_THROW(engine->Stop());
    const std::function<void()> calls[] = {
        [&] { engine->Duration(); },
        [&] { engine->CurrentPosition(); },
        [&] { engine->SetCurrentPosition(1); },
        [&] { engine->SetRate(1.0); },
        [&] { engine->SetVolume(-2500); },
        [&] { engine->SetBalance(0); },
        [&] { engine->SetWindowStyle(0x06000000); },
        [&] { engine->WindowStyle(); },
        [&] { engine->SetLeft(0); },
        [&] { engine->SetTop(0); },
        [&] { engine->SetWidth(240); },
        [&] { engine->SetHeight(180); },
        [&] { engine->SetOwner(nullptr); },
        [&] { engine->SetHideCursor(true); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_THROW(calls[i](), MediaError) << "call " << i;
    }
}

TEST(NoVideo, VideoWindowCallsFailForSoundOnly) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone_plain.mp3"));
    const std::function<void()> calls[] = {
        [&] { engine->SetWindowStyle(0x06000000); },
        [&] { engine->WindowStyle(); },
        [&] { engine->SetLeft(0); },
        [&] { engine->SetTop(0); },
        [&] { engine->SetWidth(240); },
        [&] { engine->SetHeight(180); },
        [&] { engine->SetHideCursor(true); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_THROW(calls[i](), MediaError) << "call " << i;
    }
    EXPECT_NO_THROW(engine->SetVolume(-2500));
}

// Dropping the last reference ends playback and frees the pipeline.
TEST(Lifetime, LastReferenceFreesThePipeline) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("clip.avi"));
    engine->Run();
    bool freed = false;
    g_object_weak_ref(
        G_OBJECT(gstEnginePipeline(*engine)),
        [](gpointer flag, GObject*) { *static_cast<bool*>(flag) = true; }, &freed);
    engine.reset();
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace tarvina::test
