/*
 * Pins down how playlists in M3U, PLS and XSPF form become entries of a location and a title, and
 * how entries are written back as M3U8. The first tests work on bytes in memory: the name gives
 * the format, parsePlaylist turns the bytes into entries, and writeM3u8 has to produce text that
 * parsePlaylist reads back unchanged. The fixture at the end puts real files into a temporary
 * folder and goes through openPlaylistFile, which follows lists named inside lists. Damage is
 * expected to show in counters, flags or problem texts, while the readable entries around it
 * survive.
 */
#include "player/playlist_formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/file_names.h"

namespace tarvina::testing {
namespace {

using Entries = QList<PlaylistEntry>;

// Failure text for comparisons of entries: the brackets and the bar make an empty title or a space
// at the end of a path visible, as in "[/a.mp3 | ]".
std::string shown(const Entries& entries) {
    QStringList s;
    for (const PlaylistEntry& e : entries) s.append("[" + e.location + " | " + e.title + "]");
    return s.join(' ').toStdString();
}

TEST(PlaylistFormats, TheFormatComesFromTheNameWithoutRegardToCase) {
    // What counts is the suffix of the last path component. "/a.m3u/song" has its dot in the
    // folder and "/a/m3u" has no dot at all, so both give None.
    const std::pair<const char*, PlaylistFormat> cases[] = {
        {"/a/list.m3u", PlaylistFormat::M3u},  {"/a/LIST.M3U8", PlaylistFormat::M3u},
        {"/a/radio.Pls", PlaylistFormat::Pls}, {"/a/x.xspf", PlaylistFormat::Xspf},
        {"/a/song.mp3", PlaylistFormat::None}, {"/a.m3u/song", PlaylistFormat::None},
        {"/a/m3u", PlaylistFormat::None},      {"", PlaylistFormat::None},
    };
    for (const auto& [path, format] : cases) {
        EXPECT_EQ(playlistFormatOf(QString::fromUtf8(path)), format) << path;
    }
}

TEST(PlaylistFormats, AnAddressIsASchemeAndTwoSlashesButNoFileAddress) {
    const std::pair<const char*, bool> cases[] = {
        {"http://radio.example/a", true},
        {"HTTPS://h.example", true},
        {"rtsp+tcp://h/x", true},
        {"a1.b-c://h", true},
        {"mms://h", true},
        {"file:///m/a.mp3", false},
        {"FILE://localhost/a", false},
        {"1http://h", false},
        {"://h", false},
        {"http:/h", false},
        {"ht tp://h", false},
        {"/m/http://h", false},
        {"", false},
        {"c:\\m\\a.mp3", false},
        {"\xd0\xb9://h", false},
        {"http", false},
    };
    for (const auto& [text, address] : cases)
        EXPECT_EQ(isAddress(QString::fromUtf8(text)), address) << text;
}

// One input that must be read without any complaint; relative names in it are resolved from
// "/lists".
struct ReadCase {
    const char* name;
    PlaylistFormat format;
    QByteArray data;
    Entries entries;
};

TEST(PlaylistFormats, EntriesAreReadAsPathsFromTheListsFolderOrAsAddresses) {
    // A lone 0xE9 byte is not valid UTF-8. The expected name therefore goes through
    // fileNameFromBytes, since a plain conversion to QString would lose the byte.
    const QString odd = fileNameFromBytes("/m/caf\xe9.mp3");
    // Relative names are joined to the folder and then cleaned: "../up/a.mp3" from "/lists" gives
    // "/up/a.mp3". In a file address the fragment is cut before percent codes are decoded, so
    // "z%23.mp3#frag" ends as "z#.mp3"; the other order would cut the name at its own "#".
    const ReadCase cases[] = {
        {"extinf titles the next line",
         PlaylistFormat::M3u,
         "#EXTM3U\n#EXTINF:123,Artist - Song\nsong.mp3\n/abs/b.mp3\n",
         {{"/lists/song.mp3", "Artist - Song"}, {"/abs/b.mp3", ""}}},
        {"relative lines from the list's folder",
         PlaylistFormat::M3u,
         "../up/a.mp3\r\nsub/c.mp3\r\n./d.mp3\n:colon.mp3\n",
         {{"/up/a.mp3", ""},
          {"/lists/sub/c.mp3", ""},
          {"/lists/d.mp3", ""},
          {"/lists/:colon.mp3", ""}}},  // a name, not one of Qt's resources
        {"an address stays an address",
         PlaylistFormat::M3u,
         "#EXTINF:-1,Radio\nhttp://radio.example:8000/stream?x=1\nHTTPS://h.example/a b\n",
         {{"http://radio.example:8000/stream?x=1", "Radio"}, {"HTTPS://h.example/a b", ""}}},
        {"file addresses are paths, percent-decoded",
         PlaylistFormat::M3u,
         "file:///music/%D0%BF%20x.mp3\nfile://localhost/m/y.mp3\nfile:///m/z%23.mp3#frag\n",
         {{QString::fromUtf8("/music/п x.mp3"), ""}, {"/m/y.mp3", ""}, {"/m/z#.mp3", ""}}},
        {"byte order mark, comments, blank lines, spaces",
         PlaylistFormat::M3u,
         "\xEF\xBB\xBF#EXTM3U\n\n#EXTVLCOPT:x\n   /a.mp3  \n\n/b.mp3",
         {{"/a.mp3", ""}, {"/b.mp3", ""}}},
        {"a title belongs to one line only",
         PlaylistFormat::M3u,
         "#EXTINF:1,T\n#EXTGRP:g\n/a.mp3\n/b.mp3\n",
         {{"/a.mp3", "T"}, {"/b.mp3", ""}}},
        {"bytes that are no text keep their bytes",
         PlaylistFormat::M3u,
         "/m/caf\xe9.mp3\n",
         {{odd, ""}}},
        {"pls in the order of its numbers",
         PlaylistFormat::Pls,
         "[playlist]\nFile2=b.mp3\nTitle2=Bee\nFile1=/a.mp3\nNumberOfEntries=2\nVersion=2\n",
         {{"/a.mp3", ""}, {"/lists/b.mp3", "Bee"}}},
        {"pls keys without regard to case",
         PlaylistFormat::Pls,
         "[Playlist]\r\nfile1=http://x.example/y\r\ntitle1=Y\r\n",
         {{"http://x.example/y", "Y"}}},
        {"xspf locations are addresses",
         PlaylistFormat::Xspf,
         "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
         "<trackList><track><title>One</title><location>file:///music/a%20b.mp3</location>"
         "</track><track><location>sub/c%C3%A9.ogg</location></track>"
         "<track><location>http://s.example/live</location><title>Live</title></track>"
         "<track><title>no location</title></track></trackList></playlist>",
         {{"/music/a b.mp3", "One"},
          {QString::fromUtf8("/lists/sub/cé.ogg"), ""},
          {"http://s.example/live", "Live"}}},
    };
    for (const ReadCase& c : cases) {
        // The parser gets the folder as an argument and "/lists" need not exist, so entries are
        // worked out from the text alone.
        const ParsedPlaylist list = parsePlaylist(c.format, c.data, "/lists");
        EXPECT_TRUE(list.recognised) << c.name;
        // Tracks without a location and unknown "#" lines are passed over without being counted as
        // skipped.
        EXPECT_EQ(list.skippedLines, 0) << c.name;
        EXPECT_EQ(list.brokenAtLine, 0) << c.name;
        EXPECT_EQ(list.entries, c.entries) << c.name << ": " << shown(list.entries);
    }
}

TEST(PlaylistFormats, DamagedContentIsToldApartFromEntries) {
    // Three kinds of damage are kept apart: content that is not a playlist (recognised is false),
    // single unusable lines (skipped), and a document that breaks off midway (broken).
    struct Case {
        const char* name;
        PlaylistFormat format;
        QByteArray data;
        bool recognised;
        int skipped;
        bool broken;
        Entries entries;
    };
    // Literals with a NUL inside need their length given, or QByteArray would stop at the first
    // NUL and the case would test harmless text. In the first case "/a.mp3" comes before the NUL
    // and still yields no entry: binary content rejects the whole list, whereas an overlong line
    // or a "%00" costs just that line.
    const Case cases[] = {
        {"binary under an m3u name",
         PlaylistFormat::M3u,
         QByteArray("/a.mp3\n\0\x01\x02", 10),
         false,
         0,
         false,
         {}},
        {"binary under a pls name",
         PlaylistFormat::Pls,
         QByteArray("[playlist]\0", 11),
         false,
         0,
         false,
         {}},
        {"a pls with neither header nor files",
         PlaylistFormat::Pls,
         "just some text\n",
         false,
         0,
         false,
         {}},
        {"not xspf at all", PlaylistFormat::Xspf, "<html><body/></html>", false, 0, false, {}},
        {"plain text under an xspf name", PlaylistFormat::Xspf, "/a.mp3\n", false, 0, false, {}},
        {"a line too long for a path",
         PlaylistFormat::M3u,
         QByteArray(10000, 'x') + "\n/after.mp3\n",
         true,
         1,
         false,
         {{"/after.mp3", ""}}},
        {"a NUL byte by its percent code",
         PlaylistFormat::M3u,
         "file:///m/%00x.mp3\n/after.mp3\n",
         true,
         1,
         false,
         {{"/after.mp3", ""}}},
        {"xspf cut short keeps the tracks before the break",
         PlaylistFormat::Xspf,
         "<playlist><trackList>\n<track><location>/a.mp3</location></track>\n<track><loc",
         true,
         0,
         true,
         {{"/a.mp3", ""}}},
    };
    for (const Case& c : cases) {
        const ParsedPlaylist list = parsePlaylist(c.format, c.data, "/lists");
        EXPECT_EQ(list.recognised, c.recognised) << c.name;
        EXPECT_EQ(list.skippedLines, c.skipped) << c.name;
        // Only the presence of a break is compared; the exact line number is left open here.
        EXPECT_EQ(list.brokenAtLine > 0, c.broken) << c.name;
        EXPECT_EQ(list.entries, c.entries) << c.name << ": " << shown(list.entries);
    }
}

TEST(PlaylistFormats, AnM3u8ReadsBackAsTheSameEntries) {
    // Several of these cannot stand in a list as plain lines: a leading "#" would read as a
    // comment, spaces at the end would be trimmed, and a line end would split the name in two. The
    // writer has to encode them so that the reader restores the same location.
    const Entries entries = {
        {"/music/a.mp3", "Song"},
        {QString::fromUtf8("/музыка/песня.mp3"), QString::fromUtf8("Песня")},
        {fileNameFromBytes("/m/caf\xe9.mp3"), ""},
        {"/m/two\nlines.mp3", ""},  // a line end in a name
        {"/m/ spaced .mp3 ", ""},   // spaces at the end of a name
        {"/m/#hash.mp3", ""},
        {"/m/100%.mp3", ""},
        {"http://radio.example/stream", "Radio"},
    };
    const QByteArray written = writeM3u8(entries);
    // An ordinary path is written as it is, not as a file address, and its unknown length is given
    // as -1.
    EXPECT_TRUE(written.startsWith("#EXTM3U\n#EXTINF:-1,Song\n/music/a.mp3\n")) << written.data();
    // Read from a different folder on purpose: a location written relative to anything would come
    // back under "/elsewhere" and fail the comparison.
    const ParsedPlaylist back = parsePlaylist(PlaylistFormat::M3u, written, "/elsewhere");
    EXPECT_EQ(back.entries, entries) << shown(back.entries);
    // A title holds no line end that would break the list.
    const QByteArray titled = writeM3u8({{"/a.mp3", "one\ntwo"}});
    // Were the line end kept, "two" would stand on a line of its own and be read as another entry.
    EXPECT_EQ(titled, "#EXTM3U\n#EXTINF:-1,one two\n/a.mp3\n");
}

// Gives each test a fresh temporary folder that is deleted with the fixture.
class PlaylistFiles : public ::testing::Test {
  protected:
    // Creates missing parent folders first, because opening a QFile does not. The check is an
    // EXPECT since ASSERT cannot be used in a function that returns a value. The file is closed
    // when f goes out of scope, so the returned path can be read at once.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir.path() + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QStringList locations(const PlaylistOpen& open) {
        QStringList l;
        for (const PlaylistEntry& e : open.entries) l.append(e.location);
        return l;
    }
    QTemporaryDir dir;
};

TEST_F(PlaylistFiles, NestedListsOpenInTheirPlace) {
    // "x.mp3" must resolve from "sub", the folder of the list that names it, and not from the
    // folder of the outer list.
    write("sub/inner.pls", "[playlist]\nFile1=x.mp3\nFile2=/abs/y.mp3\n");
    const QString outer = write("outer.m3u", "a.mp3\nsub/inner.pls\nb.mp3\n");
    const PlaylistOpen open = openPlaylistFile(outer);
    EXPECT_TRUE(open.problems.isEmpty()) << open.problems.join('\n').toStdString();
    // The entries of the inner list stand between a.mp3 and b.mp3, where the line naming it was.
    EXPECT_EQ(locations(open), QStringList({dir.path() + "/a.mp3", dir.path() + "/sub/x.mp3",
                                            "/abs/y.mp3", dir.path() + "/b.mp3"}));
}

TEST_F(PlaylistFiles, WhatCannotBeReadIsNamedAndTheRestOpens) {
    // The problem is a fragment to be found in the reported texts, so their remaining wording may
    // change freely.
    struct Case {
        const char* name;
        QString path;
        QStringList entries;
        const char* problem;
    };
    // The line naming the list itself is dropped with a problem, and "/y.mp3" after it must still
    // be read.
    write("self.m3u", "/x.mp3\nself.m3u\n/y.mp3\n");
    write("ping.m3u", "/p.mp3\npong.m3u8\n");
    write("pong.m3u8", "/q.mp3\nping.m3u\n");
    // A chain in which deep0 names deep1 and so on to deep12, the one list with a real entry.
    // Reaching "/bottom.mp3" takes twelve steps down, which must exceed the allowed depth, so no
    // entry is expected.
    for (int i = 0; i < 12; ++i) {
        write(QStringLiteral("deep%1.m3u").arg(i),
              QStringLiteral("deep%1.m3u\n").arg(i + 1).toUtf8());
    }
    write("deep12.m3u", "/bottom.mp3\n");
    QString huge = dir.path() + "/huge.m3u";
    {
        // The inner scope closes the file before it is opened as a playlist. One byte above the
        // limit is the smallest size that must be refused.
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxPlaylistBytes + 1));  // sparse: nothing is really written
    }
    // The write calls run while this array is being built, so those files exist before the loop
    // starts.
    const Case cases[] = {
        {"self-including", dir.path() + "/self.m3u", {"/x.mp3", "/y.mp3"}, "включает сам себя"},
        {"each including the other",
         dir.path() + "/ping.m3u",
         {"/p.mp3", "/q.mp3"},
         "включает сам себя"},
        {"nested too deep", dir.path() + "/deep0.m3u", {}, "слишком глубоко"},
        {"larger than any playlist", huge, {}, "больше 64 МБ"},
        {"binary", write("bin.xspf", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)), {}, "не плейлист"},
        {"missing", dir.path() + "/gone.pls", {}, "не найден"},
        {"empty", write("empty.m3u8", "#EXTM3U\n"), {}, "пуст"},
        {"a folder by a playlist's name", dir.path() + "/folder.m3u", {}, "не обычный файл"},
    };
    // Has to exist before the loop, or the case would report a missing file instead of a folder.
    QDir(dir.path()).mkdir("folder.m3u");
    for (const Case& c : cases) {
        const PlaylistOpen open = openPlaylistFile(c.path);
        EXPECT_EQ(locations(open), c.entries) << c.name;
        // An ASSERT, so that a case without any problem ends the test here.
        ASSERT_FALSE(open.problems.isEmpty()) << c.name;
        EXPECT_TRUE(open.problems.join(' ').contains(QString::fromUtf8(c.problem)))
            << c.name << ": " << open.problems.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace tarvina::testing
