// Lists other players wrote, broken in the ways files get broken: opened through the dialog, each
// gives one clear message, the deck stays up, the list the user had stays whole and the deck's
// own playlist file is not touched.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "../player/player_fixture.h"
#include "player/playlist_file.h"
#include "player/playlist_formats.h"

namespace tarvina::testing {
namespace {

// A linear congruential generator with a fixed seed, so each run gets the same bytes and a failure
// can be repeated. The arithmetic is unsigned and wraps at 32 bits.
QByteArray noise(int size) {
    QByteArray bytes(size, '\0');
    uint32_t x = 987654321;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // cycles.
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

QByteArray laughs() {
    // Entities that expand to a billion characters if a reader expanded them all.
    QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE playlist [<!ENTITY l0 \"ha\">";
    // Each level names the one below ten times: l1 is ten l0, l2 a hundred, and l9 comes to 10^9
    // copies of "ha" from a file of a few hundred bytes.
    for (int i = 1; i < 10; ++i) {
        xml += QStringLiteral("<!ENTITY l%1 \"").arg(i).toUtf8();
        for (int k = 0; k < 10; ++k) xml += QStringLiteral("&l%1;").arg(i - 1).toUtf8();
        xml += "\">";
    }
    xml +=
        "]><playlist><trackList><track><location>&l9;</location></track></trackList>"
        "</playlist>";
    return xml;
}

struct BadForeignList {
    const char* name;
    const char* file;  // written into the list folder
    std::function<void(const QString& path)> make;
    int entries;          // how many of it are still added
    const char* problem;  // a part of the message
};

// Returns void because gtest's ASSERT macros leave with a bare return. They end only this
// function, not the test that called it.
void write(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(content), content.size());
}

// The bytes are captured by value, since the returned function is kept in the table and runs long
// after this call has ended.
auto content(QByteArray bytes) {
    return [bytes](const QString& path) { write(path, bytes); };
}

std::vector<BadForeignList> badLists() {
    return {
        {"binary_noise", "noise.m3u", content(noise(8192)), 0, "не плейлист"},
        {"nul_in_pls", "nul.pls", content(QByteArray("[playlist]\nFile1=/a\0.mp3\n", 25)), 0,
         "не плейлист"},
        {"utf16_m3u", "wide.m3u", content(QByteArray("\xff\xfe/\0a\0.\0m\0p\0\x33\0\n\0", 16)), 0,
         "не плейлист"},
        {"picture_as_xspf", "cover.xspf", content(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         0, "не плейлист"},
        {"ten_megabyte_line", "long.m3u8",
         content(QByteArray(10 * 1024 * 1024, 'x') + "\n/music/after.mp3\n"), 1, "слишком длинные"},
        {"xspf_cut_short", "cut.xspf",
         content("<playlist><trackList>\n<track><location>/m/a.mp3</location></track>\n<tr"), 1,
         "повреждён в строке 3"},
        {"entity_expansion", "laughs.xspf", content(laughs()), 0, "повреждён"},
        {"pls_without_anything", "plain.pls", content("hello\nworld\n"), 0, "не плейлист"},
        {"empty_pls", "empty.pls", content("[playlist]\nNumberOfEntries=0\n"), 0, "пуст"},
        {"self_including", "self.m3u", content("/m/one.mp3\nself.m3u\n/m/two.mp3\n"), 2,
         "включает сам себя"},
        {"larger_than_any_list", "huge.m3u",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // One byte over the limit, the smallest size that must be refused.
             ASSERT_TRUE(f.resize(kMaxPlaylistBytes + 1));  // sparse
         },
         0, "больше 64 МБ"},
        {"nested_without_end", "deep.m3u",
         [](const QString& path) {
             // Each names a list one folder further down, for ever as far as a reader can tell.
             QString at = path;
             // Writes kMaxPlaylistNesting + 2 lists, so the limit is reached before the last one,
             // whose target is never written.
             for (int i = 0; i <= kMaxPlaylistNesting + 1; ++i) {
                 write(at, "more/deep.m3u\n");
                 // The folder has to exist before the next round, because opening a file for
                 // writing does not create it.
                 QDir().mkpath(QFileInfo(at).absolutePath() + "/more");
                 at = QFileInfo(at).absolutePath() + "/more/deep.m3u";
             }
         },
         0, "слишком глубоко"},
        {"pipe_by_a_lists_name", "fifo.m3u",
         [](const QString& path) {
             // A plain blocking open of a pipe with no writer never returns, so a reader that
             // tried it would hang here.
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         },
         0, "не обычный файл"},
    };
}

// Without this gtest would print the parameter as raw bytes.
void PrintTo(const BadForeignList& c, std::ostream* os) { *os << c.name; }

class BadForeignPlaylist : public PlayerTest,
                           public ::testing::WithParamInterface<BadForeignList> {};

TEST_P(BadForeignPlaylist, IsNamedAndLosesNothing) {
    const BadForeignList& c = GetParam();
    const QString a = addMedia("a.mp3", 10), b = addMedia("b.mp3", 10);
    const QString own = programDir.path() + "/" + kPlaylistWriteName;
    // Written before start(), so the window comes up with a and b already listed.
    ASSERT_TRUE(writePlaylistFile(own, {a, b}).isEmpty());
    QFile ownFile(own);
    ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
    const QByteArray saved = ownFile.readAll();
    ownFile.close();
    QTemporaryDir lists;
    const QString path = lists.path() + "/" + c.file;
    c.make(path);
    start();
    // Anything said during start-up is dropped, so the counts below cover only the opening of the
    // bad list.
    messages.shown.clear();
    messages.told.clear();
    chooseFiles({path});
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    // Stops here on a shorter list, since item() would give null for a missing row and the next
    // lines use it unchecked.
    ASSERT_GE(window->List2->count(), 2);
    EXPECT_EQ(window->List2->item(0)->text(), a);
    EXPECT_EQ(window->List2->item(1)->text(), b);
    // New entries go after the user's two: 4 rows for the self-including list, 2 for noise.
    EXPECT_EQ(window->List2->count(), 2 + c.entries);
    EXPECT_EQ(window->List1->count(), window->List2->count());
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(messages.told.size(), 1u);
    const QString text = messages.told[0].text;
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.file))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.problem))) << text.toStdString();
    ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(ownFile.readAll(), saved);
}

// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadForeignPlaylist, ::testing::ValuesIn(badLists()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tarvina::testing
