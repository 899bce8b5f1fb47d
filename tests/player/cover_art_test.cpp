// The cover for the desktop's media controls: the embedded picture before one beside the file,
// stored once per picture under the cache folder and cleaned down to the ones used last; and what
// the bus tells of a track's tags and cover.
#include "player/cover_art.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QThread>
#include <QUrl>

#include "platform/desktop_bus/desktop_bus.h"
#include "platform/desktop_bus/mpris_adaptors.h"
#include "player/remote_control.h"
#include "player_fixture.h"

namespace tarvina::testing {
namespace {

// Encodes an 8 by 8 picture of one colour in memory. The bytes serve both as the file's content
// and as the input of the hash that names the stored cover.
QByteArray picture(QColor colour, const char* format = "JPEG") {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, format);
    return bytes;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Works out the expected name apart from the store: the SHA-256 of the picture's bytes in hex, a
// dot and the suffix.
QString hashName(const QByteArray& bytes, const char* suffix) {
    return QString::fromLatin1(
               QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
           "." + suffix;
}

class CoverArtTest : public RemotePlayerTest {
  protected:
    // The cover's file once the worker has told it (empty: none).
    QString coverFile() {
        // The worker answers later, so this polls with the event loop running, at most 200 times
        // 10 ms, about 2 s. It takes the first address that is not empty, so a cover left over
        // from an earlier track would be returned as well.
        QString url;
        for (int i = 0; i < 200; ++i) {
            QTest::qWait(10);
            url = control->state().artUrl;
            if (!url.isEmpty()) break;
        }
        return url.isEmpty() ? QString() : QUrl(url).toLocalFile();
    }
    QString folder() const { return cache.path() + "/tarvina/art"; }
};

TEST_F(CoverArtTest, APictureBesideTheFileIsStoredByItsHashAndTheEmbeddedOneComesFirst) {
    const QString a = addMedia("a.mp3", 10), b = addMedia("b.mp3", 10);
    const QByteArray beside = picture(Qt::blue), embedded = picture(Qt::red, "PNG");
    // The capitals in the name are deliberate input: the picture must be found all the same, and
    // its stored copy ends in "jpg".
    write(mediaDir.path() + "/Folder.JPG", beside);
    // Both tracks lie beside Folder.JPG, but b also has a picture in its tags, so b shows which of
    // the two wins.
    world->tags[b] = MediaTags{"B", {}, {}, 0, embedded};
    start();
    control->openFiles({a});
    EXPECT_EQ(coverFile(), folder() + "/" + hashName(beside, "jpg"));
    EXPECT_EQ(readAll(coverFile()), beside);

    // The load clears the cover of a at once; otherwise coverFile() would return the old address
    // without waiting.
    control->openFiles({b});
    EXPECT_EQ(coverFile(), folder() + "/" + hashName(embedded, "png"));
    EXPECT_EQ(readAll(coverFile()), embedded);
}

TEST_F(CoverArtTest, ATrackWithoutACoverHasNoneNotThePreviousOne) {
    const QString a = addMedia("a.mp3", 10);
    world->tags[a] = MediaTags{"A", {}, {}, 0, picture(Qt::green)};
    // A folder of its own, so that no picture lies beside the bare file.
    QTemporaryDir other;
    const QString bare = other.path() + "/bare.mp3";
    write(bare, "x");
    world->files[bare] = SimMedia{10, false};
    start();
    control->openFiles({a});
    // Waits until the cover of the first track has arrived, so that its push is not counted below.
    ASSERT_FALSE(coverFile().isEmpty());
    int pushes = 0;
    control->onState = [&](const DeckState&) { ++pushes; };
    control->openFiles({bare});
    // Checked before the event loop runs again: the old cover goes with the load itself, not with
    // the worker's answer.
    EXPECT_TRUE(control->state().artUrl.isEmpty());
    // The answer for this track (none) comes after the load, as a change of its own.
    const int loaded = pushes;
    // An empty address alone would not tell "no cover" from "not answered yet"; the further push
    // marks the answer.
    QTRY_VERIFY_WITH_TIMEOUT(pushes > loaded, 2000);
    EXPECT_TRUE(control->state().artUrl.isEmpty());
}

TEST(CoverStore, KeepsTheMostRecentlyUsedPicturesAndRefusesWhatIsNoPicture) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/art";
    std::vector<QByteArray> pictures;
    // Eight more than the store keeps, so some have to go. The reds differ in steps of 5, and i *
    // 5 is a valid colour component up to i = 51.
    for (int i = 0; i < kKeptPictures + 8; ++i) pictures.push_back(picture(QColor(i * 5, 0, 0)));
    const QString first = storeCoverPicture(pictures[0], folder);
    ASSERT_FALSE(first.isEmpty());
    for (size_t i = 1; i < pictures.size(); ++i) {
        QThread::msleep(2);  // distinct modification times
        ASSERT_FALSE(storeCoverPicture(pictures[i], folder).isEmpty());
        // The first is used again now and then: it is never the stale one.
        if (i % 8 == 0) {
            // Storing the same bytes again returns the same path and renews the picture's place
            // among the recently used.
            EXPECT_EQ(storeCoverPicture(pictures[0], folder), first);
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), kKeptPictures);
    EXPECT_TRUE(QFile::exists(first));
    // Stored once, right after the first, and never used again, so it is the oldest when the limit
    // is passed.
    EXPECT_FALSE(QFile::exists(folder + "/" + hashName(pictures[1], "jpg")));
    EXPECT_TRUE(QFile::exists(folder + "/" + hashName(pictures.back(), "jpg")));
    // Bytes that do not decode as an image give an empty path.
    EXPECT_TRUE(storeCoverPicture("not a picture at all", folder).isEmpty());
}

TEST(MprisMetadata, CarriesTheTagsAndTheCoverAndTakesAddresses) {
    QStringList opened;
    DeckCommands commands;
    DesktopBus bus(commands, {});
    DeckState s;
    s.trackId = "/org/tarvina/Track/1";
    s.title = "Песня";
    s.artist = "Группа";
    s.album = "Альбом";
    s.trackNumber = 3;
    s.artUrl = "file:///tmp/c.jpg";
    bus.publish(s);
    // The adaptors are child objects of the bus, so the test can call them directly, without a
    // D-Bus client.
    auto* player = bus.findChild<MprisPlayer*>();
    auto* root = bus.findChild<MprisRoot*>();
    ASSERT_TRUE(player && root);
    const QVariantMap m = player->metadata();
    EXPECT_EQ(m.value("xesam:title").toString(), "Песня");
    EXPECT_EQ(m.value("xesam:artist").toStringList(), QStringList{"Группа"});
    EXPECT_EQ(m.value("xesam:album").toString(), "Альбом");
    EXPECT_EQ(m.value("xesam:trackNumber").toInt(), 3);
    EXPECT_EQ(m.value("mpris:artUrl").toString(), "file:///tmp/c.jpg");
    s.artist.clear();
    s.trackNumber = 0;
    // An empty artist and a track number of 0 mean "unknown": their keys are left out instead of
    // being sent blank.
    bus.publish(s);
    EXPECT_FALSE(player->metadata().contains("xesam:artist"));
    EXPECT_FALSE(player->metadata().contains("xesam:trackNumber"));

    EXPECT_TRUE(root->supportedUriSchemes().contains("http"));
    EXPECT_TRUE(root->supportedUriSchemes().contains("https"));
    QStringList refused;
    // The lambda is called on the spot and hands over a copy of the empty commands with just open
    // filled in.
    bus.setCommands([&] {
        DeckCommands c = commands;
        c.open = [&](const QStringList& files, const QStringList& unreadable) {
            opened += files;
            refused += unreadable;
        };
        return c;
    }());
    player->OpenUri("http://127.0.0.1:8000/radio", QDBusMessage());
    player->OpenUri("ftp://example.org/a.mp3", QDBusMessage());
    QTRY_COMPARE(refused, QStringList{"ftp://example.org/a.mp3"});  // run in their turn
    // The calls run later, in the order they were made. The http address was opened first, so once
    // the refusal has arrived this list is complete too.
    EXPECT_EQ(opened, QStringList{"http://127.0.0.1:8000/radio"});
}

}  // namespace
}  // namespace tarvina::testing
