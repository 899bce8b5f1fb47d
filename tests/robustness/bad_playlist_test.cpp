// Playlist files nobody should write, but somebody will: start-up must always complete, and the
// next save must give back every entry that was read, byte for byte.

#include <unistd.h>

#include <QDir>
#include <QFile>

#include "../player/player_fixture.h"
#include "player/playlist_file.h"

namespace tarvina::testing {
namespace {

// The entries a reader should find: lines ended by CR LF, LF or CR, up to the first empty one.
QList<QByteArray> linesOf(const QByteArray& data) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = start;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r') ++end;
        if (end == start) break;
        lines.append(data.mid(start, end - start));
        if (end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

QByteArray garbage(int size) {
    QByteArray bytes(size, '\0');
    uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

struct BadList {
    const char* name;
    QByteArray content;
};

std::vector<BadList> badLists() {
    return {
        {"binary_garbage", garbage(4096)},
        {"nul_bytes", QByteArray("/music/a\0b.mp3\r\n/music/\0\0.wav\r\n", 31)},
        {"ten_megabyte_line", QByteArray(10 * 1024 * 1024, 'x') + "\r\n/music/after.mp3\r\n"},
        {"cr_only", "/music/one.mp3\r/music/two.mp3\r/music/three.mp3"},
        {"lf_only", "/music/one.mp3\n/music/two.mp3\n"},
        {"mixed_line_ends", "/music/one.mp3\n/music/two.mp3\r\n/music/three.mp3\r"},
        {"invalid_encoding", "/music/caf\xe9.mp3\r\n/music/\xff\xfe\xc3.mp3\r\n/ok.mp3\r\n"},
        {"utf8_cyrillic", "/музыка/песня.mp3\r\n"},
    };
}

void PrintTo(const BadList& c, std::ostream* os) { *os << c.name; }

class BadPlaylist : public PlayerTest, public ::testing::WithParamInterface<BadList> {};

TEST_P(BadPlaylist, StartsAndTheNextSaveKeepsEveryEntry) {
    const BadList& c = GetParam();
    const QString file = programDir.path() + "/" + kPlaylistReadName;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.content), c.content.size());
    }
    const QList<QByteArray> expected = linesOf(c.content);
    start();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->List2->count(), expected.size());
    EXPECT_EQ(window->List1->count(), window->List2->count());
    EXPECT_TRUE(messages.shown.empty());

    window->SaveList2_Click();
    EXPECT_TRUE(messages.shown.empty());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> got = linesOf(saved.readAll());
    ASSERT_EQ(got.size(), expected.size());
    int lost = 0;
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (got[i] != expected[i]) ++lost;
    }
    EXPECT_EQ(lost, 0);
    // What was saved reads back as the same entries.
    EXPECT_EQ(readPlaylistFile(file).paths.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Files, BadPlaylist, ::testing::ValuesIn(badLists()),
                         [](const auto& param) { return std::string(param.param.name); });

// A playlist that cannot be read at all: the window still comes up, empty, and says why.
class UnreadablePlaylist : public PlayerTest {};

TEST_F(UnreadablePlaylist, AFolderInItsPlaceGivesAnEmptyListAndAMessage) {
    ASSERT_TRUE(QDir(programDir.path()).mkdir(kPlaylistReadName));
    start();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->List2->count(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("плейлист")));
}

TEST_F(UnreadablePlaylist, AFileWithoutReadPermissionGivesAnEmptyListAndAMessage) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const QString file = programDir.path() + "/" + kPlaylistReadName;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("/music/a.mp3\r\n");
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    start();
    EXPECT_EQ(window->List2->count(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Nothing was read, so nothing may be written over it either.
    window->SaveList2_Click();
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("/music/a.mp3\r\n"));
}

}  // namespace
}  // namespace tarvina::testing
