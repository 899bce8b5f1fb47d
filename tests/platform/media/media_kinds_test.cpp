// The table of media kinds and what is read from it: the patterns (the dialog's seven first, as
// the dialog has them), the media types, and the decision on a file by its name and by what it
// holds.
#include "platform/media/media_kinds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace tarvina {
namespace {

TEST(MediaKinds, TheDialogsSevenComeFirstInItsOrder) {
    EXPECT_TRUE(allMediaPatterns().startsWith("*.mpg;*.avi;*.mov;*.wav;*.mp2;*.mp3;*.mpeg;"))
        << allMediaPatterns().toStdString();
}

TEST(MediaKinds, EveryKindHasAPatternAndTypesAndEveryTypeIsListedOnce) {
    const QStringList types = mediaMimeTypes();
    EXPECT_EQ(QSet<QString>(types.begin(), types.end()).size(), types.size());
    for (const MediaKind& kind : mediaKinds()) {
        EXPECT_TRUE(kind.pattern.startsWith("*.")) << kind.pattern.toStdString();
        EXPECT_FALSE(kind.mimeTypes.isEmpty()) << kind.pattern.toStdString();
        for (const QString& type : kind.mimeTypes) {
            EXPECT_TRUE(type.startsWith("audio/") || type.startsWith("video/") ||
                        type.startsWith("application/"))
                << type.toStdString();
            EXPECT_TRUE(types.contains(type)) << type.toStdString();
        }
    }
    // What a music library holds, beside the dialog's seven.
    for (const char* type : {"audio/flac", "audio/x-vorbis+ogg", "audio/x-opus+ogg", "audio/mp4",
                             "audio/x-ms-wma", "video/mp4", "video/x-matroska", "video/webm"}) {
        EXPECT_TRUE(types.contains(type)) << type;
    }
}

TEST(MediaKinds, NamesByTheirEndingWithoutRegardToCase) {
    const struct {
        const char* name;
        bool media;
    } cases[] = {
        {"song.mp3", true},   {"Song.FLAC", true},       {"a.Opus", true},     {"film.mkv", true},
        {"clip.webm", true},  {"talk.m4a", true},        {"old.wma", true},    {"movie.MPEG", true},
        {"notes.txt", false}, {"song.mp3.txt", false},   {"cover.jpg", false}, {"mp3", false},
        {"list.m3u", false},  {"archive.tar.gz", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isMediaName(c.name), c.media) << c.name;
}

// A RIFF WAVE header with a little silence.
QByteArray waveBytes() {
    QByteArray b(
        "RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00"
        "\x88\x58\x01\x00\x02\x00\x10\x00"
        "data\x08\x00\x00\x00",
        44);
    b.append(8, '\0');
    return b;
}

TEST(MediaKinds, FilesByWhatTheyHoldAndByNameWhereThatTellsNothing) {
    QTemporaryDir dir;
    const QByteArray png("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16);
    const struct {
        const char* name;
        QByteArray bytes;
        bool media;
    } cases[] = {
        {"sound.wav", waveBytes(), true},
        {"sound.txt", waveBytes(), true},  // a song with the wrong ending
        {"noending", waveBytes(), true},   // and one with none
        {"fake.mp3", QByteArray("This is a text file, not a song.\n").repeated(20), false},
        {"picture.mp3", png, false},        // a picture under a song's name
        {"empty.wav", QByteArray(), true},  // nothing to tell: the name decides
        {"empty.txt", QByteArray(), false},
        {"unknown.flac", QByteArray("\x01\x02\x03\x04\xf0\xf1\xf2\xf3", 8).repeated(64), true},
        {"unknown.bin", QByteArray("\x01\x02\x03\x04\xf0\xf1\xf2\xf3", 8).repeated(64), false},
        {"weak.flac", QByteArray(64, '\x01'), true},  // content guessed as a TGA picture, weakly
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(isMediaFile(path), c.media) << c.name;
    }
}

}  // namespace
}  // namespace tarvina
