/*
 * Checks that file names made of arbitrary bytes survive as QStrings, in file URLs, in file system
 * queries and in folder listings. fileNameFromBytes and fileNameBytes must undo each other; the
 * first test establishes this, and the others use the pair to build names and to compare results
 * byte for byte. Tests that need real files make them in a temporary folder and use C or POSIX
 * calls where a name is not valid UTF-8.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace tarvina {
namespace {

TEST(FileNames, AnyBytesComeBackAsTheyWereAndTextStaysText) {
    struct Case {
        QByteArray bytes;
        bool text;  // well-formed UTF-8: the name is that text
    };
    // The literal with U+FEFF is split because a hex escape takes every hex digit that follows,
    // and would swallow the `b` of `b.mp3`.
    const Case cases[] = {
        {"/music/song.mp3", true},
        {"/музыка/песня.mp3", true},
        {"/emoji/\xf0\x9f\x8e\xb5.mp3", true},
        {"/a\xef\xbb\xbf"
         "b.mp3",
         true},                                    // U+FEFF inside a name
        {"/caf\xe9.wav", false},                   // Latin-1
        {"\xff\xfe", false},                       // no lead byte
        {"/a\xc3", false},                         // cut short at the end
        {"/over\xc0\xaf", false},                  // overlong '/'
        {"/sur\xed\xa0\x80", false},               // an encoded surrogate
        {"/\xf0\x9f\x8e\xb5\xe9\xf0\x9f", false},  // text, a stray byte, half a character
        {"/big\xf4\x90\x80\x80", false},           // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        const QString name = fileNameFromBytes(c.bytes);
        // The round trip must hold for every row, text or not; only the checks after it depend on
        // `text`.
        EXPECT_EQ(fileNameBytes(name), c.bytes) << c.bytes.toHex().toStdString();
        if (c.text) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
            EXPECT_EQ(displayableName(name), name);
        } else {
            // The replacement character belongs to the displayed form only. It no longer tells
            // which byte stood there, so a displayed name cannot be used to reach the file.
            EXPECT_TRUE(displayableName(name).contains(QChar::ReplacementCharacter));
        }
    }
    // U+FEFF in a name, which a UTF-8 decoder takes for a byte order mark at the start of what
    // it decodes, stays in the name.
    for (const QByteArray& bom :
         {QByteArray("\xef\xbb\xbf/lead.mp3"), QByteArray("/a\xff\xef\xbb\xbf"
                                                          "b.mp3")}) {
        // The second name has the mark right behind a stray byte, where a decoder started afresh
        // after that byte would drop it as well.
        EXPECT_EQ(fileNameBytes(fileNameFromBytes(bom)), bom) << bom.toHex().toStdString();
    }
    EXPECT_EQ(fileNameFromBytes("\xef\xbb\xbfx"), QString(QChar(0xFEFF)) + u'x');
    EXPECT_EQ(displayableName(fileNameFromBytes("/caf\xe9.wav")),
              QString::fromUtf8("/caf\uFFFD.wav"));
}

TEST(FileNames, FactsOfAFileWhoseNameIsNoTextWithoutOpeningPipes) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString odd = fileNameFromBytes(folder + "/caf\xe9.wav");
    {
        // The inner scope closes the file, so its three bytes are written out before the size is
        // asked for.
        QFile f(dir.path() + "/plain");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc");
    }
    // The file is made under a plain name and then renamed with raw bytes, since the lone \xe9 is
    // not valid UTF-8.
    ASSERT_EQ(::rename((folder + "/plain").constData(), fileNameBytes(odd).constData()), 0);
    const FileFacts facts = fileFacts(odd);
    EXPECT_TRUE(facts.exists && facts.regular);
    EXPECT_EQ(facts.size, 3);
    EXPECT_TRUE(readableRegularFile(odd));

    const QString fifo = dir.path() + "/pipe.mp3";
    // Opening a pipe for reading normally blocks until a writer appears, so the check has to
    // settle on the file's type without such an open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    EXPECT_TRUE(fileFacts(fifo).exists);
    EXPECT_FALSE(fileFacts(fifo).regular);
    EXPECT_FALSE(readableRegularFile(fifo));  // and it came back: nobody writes to the pipe
    // A device can be opened and read without end, yet it is not a regular file.
    EXPECT_FALSE(fileFacts("/dev/zero").regular);
    EXPECT_FALSE(readableRegularFile("/dev/zero"));
    EXPECT_TRUE(fileFacts(dir.path()).directory);
    EXPECT_FALSE(fileFacts(dir.path() + "/gone").exists);
    EXPECT_FALSE(fileFacts("").exists);
    ::unlink(fileNameBytes(odd).constData());
}

TEST(FileNames, AFileAddressCarriesEveryByteBothWays) {
    struct Case {
        QByteArray bytes;
        const char* url;
    };
    // A byte that is not UTF-8 is escaped as itself, so \xe9 gives %E9 and not the two bytes of
    // the letter é. `%`, `#` and `?` must be escaped, or the address would read them as an escape,
    // a fragment and a query.
    const Case cases[] = {
        {"/music/a b.mp3", "file:///music/a%20b.mp3"},
        {"/\xd0\xbc/\xd0\xbf.mp3", "file:///%D0%BC/%D0%BF.mp3"},  // Cyrillic, as UTF-8
        {"/tmp/lat\xe9in.mp3", "file:///tmp/lat%E9in.mp3"},       // Latin-1
        {"/odd/100%#?.wav", "file:///odd/100%25%23%3F.wav"},
        {"/keep/(1)+a,b;c=d@e:f~g.mp3", "file:///keep/(1)+a,b;c=d@e:f~g.mp3"},
    };
    for (const Case& c : cases) {
        const QString name = fileNameFromBytes(c.bytes);
        EXPECT_EQ(fileUrl(name), QString::fromLatin1(c.url)) << c.url;
        EXPECT_EQ(fileNameBytes(fileNameFromUrl(QUrl(QString::fromLatin1(c.url)))), c.bytes)
            << c.url;
    }
    // The host `localhost` means this machine and is accepted like an empty host.
    EXPECT_EQ(fileNameBytes(fileNameFromUrl(QUrl("file://localhost/tmp/lat%E9in.mp3"))),
              QByteArray("/tmp/lat\xe9in.mp3"));
    // Another scheme, another host or a missing path gives an empty name.
    for (const char* other : {"http://example.org/a.mp3", "file://elsewhere/a.mp3", "file:"})
        EXPECT_TRUE(fileNameFromUrl(QUrl(other)).isEmpty()) << other;
}

TEST(FileNames, AFolderListsTheNamesThatAreNoTextToo) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const QByteArray& name : {QByteArray("/plain.mp3"), QByteArray("/lat\xe9in.mp3")}) {
        FILE* raw = std::fopen((folder + name).constData(), "wb");
        ASSERT_NE(raw, nullptr);
        std::fclose(raw);
    }
    QList<QByteArray> listed;
    // Entries come back with the folder in front, so they are compared as full paths.
    for (const QString& name : folderEntries(dir.path())) listed.append(fileNameBytes(name));
    // Sorting makes the comparison independent of the order in which the folder is listed.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<QByteArray>{folder + "/lat\xe9in.mp3", folder + "/plain.mp3"}));
    EXPECT_TRUE(folderEntries(dir.path() + "/gone").isEmpty());
    ::unlink((folder + "/lat\xe9in.mp3").constData());  // out of Qt's reach
}

}  // namespace
}  // namespace tarvina
