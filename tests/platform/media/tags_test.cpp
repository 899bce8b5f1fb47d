// A file's tags, as the kinds of file a music library holds carry them, are known once the file is
// rendered; an embedded cover comes with its bytes; a file without tags has none.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "platform/media/gst_engine.h"
#include "tests/platform/media/media_fixture.h"

namespace tarvina::test {
namespace {

const QString kTitle = QStringLiteral("Песня");
const QString kArtist = QStringLiteral("Группа");
const QString kAlbum = QStringLiteral("Альбом");

// Writes a second of tone through `chain`, in which "tags" is the element that sets the tags.
QString tagged(const char* chain, const char* name) {
    gst_init(nullptr, nullptr);
    const QString path = scratchDir() + "/" + name;
    const std::string description = std::string("audiotestsrc num-buffers=40 ! ") +
                                    "audio/x-raw,rate=48000,channels=2 ! " + chain +
                                    " ! filesink location=\"" + path.toStdString() + "\"";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    EXPECT_TRUE(pipeline && !error) << description;
    g_clear_error(&error);
    if (!pipeline) return path;
    GstElement* tags = gst_bin_get_by_name(GST_BIN(pipeline), "tags");
    const QString list =
        QStringLiteral("title=\"%1\",artist=\"%2\",album=\"%3\",track-number=(uint)3")
            .arg(kTitle, kArtist, kAlbum);
    g_object_set(tags, "tags", list.toUtf8().constData(), nullptr);
    gst_object_unref(tags);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* done = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    EXPECT_TRUE(done && GST_MESSAGE_TYPE(done) == GST_MESSAGE_EOS) << description;
    if (done) gst_message_unref(done);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return path;
}

struct Kind {
    const char* name;
    const char* chain;
};

class FileTags : public ::testing::TestWithParam<Kind> {};

TEST_P(FileTags, AreKnownOnceTheFileIsRendered) {
    const QString path = tagged(GetParam().chain, GetParam().name);
    auto engine = makeGstEngine();
    engine->RenderFile(path);
    const MediaTags tags = engine->Tags();
    EXPECT_EQ(tags.title, kTitle);
    EXPECT_EQ(tags.artist, kArtist);
    EXPECT_EQ(tags.album, kAlbum);
    EXPECT_EQ(tags.trackNumber, 3);
    EXPECT_TRUE(tags.picture.isEmpty());
}

// ID3v2 and APE on MP3, Vorbis comments in Ogg and FLAC, MP4 atoms.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FileTags,
    ::testing::Values(Kind{"id3v2.mp3", "lamemp3enc ! taginject name=tags ! id3v2mux"},
                      Kind{"ape.mp3", "lamemp3enc ! taginject name=tags ! apev2mux"},
                      Kind{"vorbis.ogg", "taginject name=tags ! vorbisenc ! oggmux"},
                      Kind{"song.flac", "taginject name=tags ! flacenc"},
                      Kind{"song.m4a", "audioconvert ! avenc_aac ! taginject name=tags ! mp4mux"}),
    [](const auto& p) { return testName(p.param.name); });

QByteArray syncsafe(quint32 n) {
    QByteArray b(4, 0);
    for (int i = 3; i >= 0; --i, n >>= 7) b[i] = static_cast<char>(n & 0x7F);
    return b;
}

QByteArray frame(const char* id, const QByteArray& body) {
    return QByteArray(id) + syncsafe(static_cast<quint32>(body.size())) + QByteArray(2, 0) + body;
}

// An ID3v2.4 tag with a title and a front cover, put before a plain MP3.
TEST(EmbeddedCover, ComesWithItsBytes) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer out(&jpeg);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && image.save(&out, "JPEG"));
    const QByteArray utf8 = QByteArray(1, 3);  // text encoding: UTF-8
    const QByteArray frames =
        frame("TIT2", utf8 + kTitle.toUtf8()) +
        frame("APIC", utf8 + QByteArray("image/jpeg", 11) + QByteArray(1, 3) /* front cover */ +
                          QByteArray(1, 0) /* no description */ + jpeg);
    QFile plain(media("tone_plain.mp3"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QString path = scratchDir() + "/cover.mp3";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("ID3\x04\x00\x00", 6) + syncsafe(static_cast<quint32>(frames.size())) +
               frames + plain.readAll());
    file.close();

    auto engine = makeGstEngine();
    engine->RenderFile(path);
    const MediaTags tags = engine->Tags();
    EXPECT_EQ(tags.title, kTitle);
    EXPECT_EQ(tags.picture, jpeg);
}

TEST(NoTags, AFileWithoutTagsHasNone) {
    auto engine = makeGstEngine();
    engine->RenderFile(media("tone.wav"));
    EXPECT_EQ(engine->Tags(), MediaTags{});
}

}  // namespace
}  // namespace tarvina::test
